/*
 * Drives an append-only record journal through real files in a temporary directory. The tests
 * write records, close the journal or damage its file, then open a new journal on the same base
 * path and compare what it recovers. The base path stands for two files: rotating moves new
 * records to the other one, and clearing the retired file drops the older records. Recovery does
 * not consume records, so they come back at each open until their file is cleared.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/AppendJournal.h"

namespace nm {
namespace {

namespace fs = std::filesystem;
using Records = std::vector<std::string>;

class AppendJournalTest : public testing::Test {
  protected:
    AppendJournalTest() {
        std::string pattern = testing::TempDir() + "journal-XXXXXX";
        // mkdtemp replaces the X characters in place, so pattern holds the real directory name
        // only after this call.
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        dir_ = pattern;
    }
    ~AppendJournalTest() override {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path() const { return (dir_ / "store-pending").string(); }
    Records reopened() {
        AppendJournal journal;
        EXPECT_TRUE(journal.open(path())) << journal.error();
        return journal.takeRecovered();
    }

    fs::path dir_;
};

TEST_F(AppendJournalTest, RecordsComeBackInOrderAcrossBothFiles) {
    // The explicit length of 17 keeps the zero byte and the four characters after it; a plain
    // literal would end at the zero.
    const std::string binary("tab\tnew\nline\0zero", 17);
    {
        AppendJournal journal;
        ASSERT_TRUE(journal.open(path())) << journal.error();
        EXPECT_TRUE(journal.append("first"));
        EXPECT_TRUE(journal.append(binary));
        EXPECT_TRUE(journal.rotate());
        EXPECT_TRUE(journal.append(""));
        EXPECT_FALSE(journal.rotate()) << "the other file still holds records";
    }
    EXPECT_EQ(reopened(), (Records{"first", binary, ""}));
    {
        // The reopened journal appends after its newest record and retires the older file.
        AppendJournal journal;
        ASSERT_TRUE(journal.open(path()));
        EXPECT_TRUE(journal.append("last"));
        // Drops "first" and the binary record, which lie in the older file; "" and "last" share
        // the newer one and stay.
        EXPECT_TRUE(journal.clearRetired());
    }
    EXPECT_EQ(reopened(), (Records{"", "last"}));
    {
        AppendJournal journal;
        ASSERT_TRUE(journal.open(path()));
        EXPECT_TRUE(journal.rotate());
        EXPECT_TRUE(journal.clearRetired());
    }
    EXPECT_EQ(reopened(), Records{});
}

struct Damage {
    const char* name;
    std::function<void(const std::string& file)> apply;
    Records survivors;
};

TEST_F(AppendJournalTest, ADamagedEndIsCutOffAndLaterRecordsReplay) {
    const Damage damages[] = {
        {"torn last record",
         [](const std::string& file) { fs::resize_file(file, fs::file_size(file) - 3); },
         {"one"}},
        {"zeros after the records",
         [](const std::string& file) {
             std::ofstream(file, std::ios::app | std::ios::binary) << std::string(40, '\0');
         },
         {"one", "two"}},
        {"a flipped byte",
         [](const std::string& file) {
             std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
             // The sixth byte from the end belongs to the record of "two", so "one" must survive
             // the flip.
             out.seekp(static_cast<std::streamoff>(fs::file_size(file) - 6));
             out.put('X');
         },
         {"one"}},
    };
    for (const Damage& damage : damages) {
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        {
            AppendJournal journal;
            ASSERT_TRUE(journal.open(path()));
            journal.append("one");
            journal.append("two");
        }
        // Without a rotation both records lie in the "-0" file, so that is the one to damage.
        damage.apply(path() + "-0");
        {
            AppendJournal journal;
            ASSERT_TRUE(journal.open(path())) << damage.name;
            EXPECT_EQ(journal.takeRecovered(), damage.survivors) << damage.name;
            // Appending after the damage shows that the bad end was really cut: left in place, it
            // would stop the replay before "three".
            journal.append("three");
        }
        Records expected = damage.survivors;
        expected.push_back("three");
        EXPECT_EQ(reopened(), expected) << damage.name;
    }
}

// A full disk takes part of a record: the part is cut off, so the next record replays.
TEST_F(AppendJournalTest, ARecordTheDiskTakesOnlyPartOfIsRefusedWhole) {
    AppendJournal journal;
    ASSERT_TRUE(journal.open(path()));
    ASSERT_TRUE(journal.append("kept"));
    {
        // SIGXFSZ ends the process by default; ignored, an oversized write fails with an error
        // instead.
        const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        // Leaves room for 8 more bytes while the text alone has 26, so the write can only be
        // partial.
        limit.rlim_cur = fs::file_size(path() + "-0") + 8;
        setrlimit(RLIMIT_FSIZE, &limit);
        EXPECT_FALSE(journal.append("refused because it is long"));
        setrlimit(RLIMIT_FSIZE, &previous);
        signal(SIGXFSZ, previousHandler);
    }
    EXPECT_NE(journal.error().find("cannot append to"), std::string::npos) << journal.error();
    EXPECT_TRUE(journal.append("after"));
    EXPECT_EQ(reopened(), (Records{"kept", "after"}));
}

}  // namespace
}  // namespace nm
