/*
 * Checks the preference store, first with one suite shared by the memory and SQLite backends, then
 * with tests of what only a file can go through. Those cover refused writes, damaged or foreign
 * files, two processes at once, and a killed process. A store that cannot own its file goes on in
 * memory and reports persistent() as false. Writes also pass through an append journal beside the
 * database, and an unfinished journal is replayed at the next open. Tests that look into a file
 * directly use their own SQLite connection.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/AppendJournal.h"
#include "platform/Debug.h"
#include "platform/MemoryPrefStore.h"
#include "platform/PrefChanges.h"
#include "platform/SqlitePrefStore.h"
#include "platform/services/StoragePaths.h"

namespace nm {
namespace {

namespace fs = std::filesystem;
using Value = PrefStore::Value;

// Owns a temporary directory for one test and deletes it with its contents. Stores inside it
// should be closed first, so it is declared before them and thus destroyed after them.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = testing::TempDir() + "prefs-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Floats compare by bit pattern so that NaN and the sign of zero count.
bool sameValue(const Value& a, const Value& b) {
    // Comparing the held type first keeps int 0 and float 0 apart, and it makes the std::get below
    // safe from throwing.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        // With plain ==, NaN would never equal itself, and -0.0 would pass for 0.0.
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// Floats are shown as bits because two values that print alike, such as different NaNs, may still
// differ in sameValue.
std::string describe(const std::optional<Value>& value) {
    if (!value) return "absent";
    if (const int* i = std::get_if<int>(&*value)) return "int " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&*value)) {
        return "float bits " + std::to_string(std::bit_cast<std::uint32_t>(*f));
    }
    return "string \"" + std::get<std::string>(*value) + "\"";
}

// Calls the setter that matches the type held, so a list of mixed values can be written in one
// loop.
void setValue(PrefStore& store, const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        store.setInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        store.setFloat(key, *f);
    } else {
        store.setString(key, std::get<std::string>(value));
    }
}

std::string readFile(const fs::path& path) {
    // A file that cannot be opened yields an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<fs::path> asideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Matches only copies of a database named prefs.db, so tests that use this helper must
        // give their store that name.
        if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// ---- Behaviour shared by both backends ----

struct Backend {
    const char* name;
    bool persistent;
};

void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

class PrefStoreTest : public testing::TestWithParam<Backend> {
  protected:
    // The directory member already exists when this body runs, so the file has a place to go.
    PrefStoreTest() { open(); }

    PrefStore& store() { return *store_; }
    // Closes and opens the file again; the in-memory store is kept as it is.
    void reopen() {
        if (!GetParam().persistent) return;
        // The old store has to go before the new one is built: make_unique would run first in a
        // plain assignment, and a second store on a file still in use stays in memory.
        store_.reset();
        open();
    }

    ScratchDir dir_;

  private:
    void open() {
        if (GetParam().persistent) {
            store_ = std::make_unique<SqlitePrefStore>(dir_.path() / "prefs.db");
        } else {
            store_ = std::make_unique<MemoryPrefStore>();
        }
    }

    // Declared after the directory and therefore destroyed before it, so the file is closed when
    // the directory is removed.
    std::unique_ptr<PrefStore> store_;
};

TEST_P(PrefStoreTest, AbsentKeysReadAsTheDefault) {
    EXPECT_EQ(store().getInt("Coins"), 0);
    EXPECT_EQ(store().getInt("Coins", 7), 7);
    EXPECT_EQ(store().getFloat("SoundVolume"), 0.0f);
    EXPECT_EQ(store().getFloat("SoundVolume", 1.0f), 1.0f);
    EXPECT_EQ(store().getString("LastClaimTime"), "");
    EXPECT_EQ(store().getString("LastClaimTime", "never"), "never");
    // get() tells an absent key from one that holds the default value, which the typed getters
    // cannot.
    EXPECT_FALSE(store().get("Coins"));
    EXPECT_FALSE(store().hasKey("Coins"));
}

TEST_P(PrefStoreTest, ValuesRoundTripExactly) {
    // The edges of each type: integer limits, the smallest and largest float, negative zero,
    // infinity, NaN, an empty string, multi-byte characters and a zero byte inside a string. The
    // length of 12 there keeps "after" from being cut off.
    const std::vector<Value> values = {
        0,
        -1,
        std::numeric_limits<int>::min(),
        std::numeric_limits<int>::max(),
        0.1f,
        -0.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        std::string(),
        std::string("LVL - 5"),
        std::string("caf\xc3\xa9 \xf0\x9f\x9a\x97"),
        std::string("before\0after", 12),
        std::string(10000, 'x'),
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        setValue(store(), "Key" + std::to_string(i), values[i]);
    }
    // For SQLite the values now have to come from the file; for the memory store this line does
    // nothing.
    reopen();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto stored = store().get("Key" + std::to_string(i));
        EXPECT_TRUE(stored && sameValue(*stored, values[i]))
            << "value " << i << ": " << describe(stored) << ", wrote " << describe(values[i]);
    }
}

TEST_P(PrefStoreTest, AValueOfAnotherTypeReadsAsTheDefault) {
    store().setInt("Coins", 5);
    store().setFloat("MusicVolume", 0.5f);
    store().setString("LastClaimTime", "12");
    reopen();
    // No conversion takes place: the int 5 does not read as 5.0, nor the string "12" as 12. The
    // key still counts as present.
    EXPECT_EQ(store().getFloat("Coins", 2.5f), 2.5f);
    EXPECT_EQ(store().getString("Coins", "d"), "d");
    EXPECT_EQ(store().getInt("MusicVolume", 3), 3);
    EXPECT_EQ(store().getInt("LastClaimTime", 4), 4);
    EXPECT_TRUE(store().hasKey("Coins"));
}

TEST_P(PrefStoreTest, WritingAKeyReplacesItsValueAndType) {
    store().setFloat("TrafficDensity", 1.2f);
    store().setInt("TrafficDensity", 2);
    reopen();
    EXPECT_EQ(store().getInt("TrafficDensity"), 2);
    // The float 1.2 must be gone altogether; a key has one value and one type at a time.
    EXPECT_EQ(store().getFloat("TrafficDensity", -1.0f), -1.0f);
    store().setString("TrafficDensity", "high");
    EXPECT_EQ(store().getInt("TrafficDensity", -1), -1);
    EXPECT_EQ(store().getString("TrafficDensity"), "high");
}

TEST_P(PrefStoreTest, DeleteKeyAndDeleteAll) {
    store().setInt("Coins", 10);
    store().setInt("Gold", 3);
    store().setString("LastClaimTime", "t");
    store().deleteKey("Coins");
    // Deleting a key that was never written is allowed and changes nothing.
    store().deleteKey("NeverWritten");
    reopen();
    EXPECT_FALSE(store().hasKey("Coins"));
    EXPECT_EQ(store().getInt("Coins", 9), 9);
    EXPECT_EQ(store().getInt("Gold"), 3);

    store().deleteAll();
    reopen();
    EXPECT_FALSE(store().hasKey("Gold"));
    EXPECT_FALSE(store().hasKey("LastClaimTime"));
    // A write after deleteAll must last, so the deletion may not be applied again at a later open.
    store().setInt("Gold", 1);
    reopen();
    EXPECT_EQ(store().getInt("Gold"), 1);
}

TEST_P(PrefStoreTest, TheListenerHearsEveryWriteAndEveryDeletedKey) {
    std::vector<std::string> heard;
    store().setWriteListener([&](std::string_view key, const std::optional<Value>& value) {
        // The key arrives as a string_view, so it is copied into a string of its own before the
        // call ends.
        heard.push_back(std::string(key) + " = " + describe(value));
    });
    store().setInt("Coins", 5);
    // Writing the same value again is still reported, whereas the second deletion of "Coins" below
    // is not, since the key is already gone.
    store().setInt("Coins", 5);
    store().setFloat("SoundVolume", 0.0f);
    store().setString("LastClaimTime", "t");
    store().deleteKey("Coins");
    store().deleteKey("Coins");
    store().setInt("Gold", 1);
    // Reports each remaining key as absent, in the order Gold, LastClaimTime, SoundVolume, which
    // is not the order they were written in.
    store().deleteAll();
    const std::vector<std::string> expected = {
        "Coins = int 5",
        "Coins = int 5",
        "SoundVolume = float bits 0",
        "LastClaimTime = string \"t\"",
        "Coins = absent",
        "Gold = int 1",
        "Gold = absent",
        "LastClaimTime = absent",
        "SoundVolume = absent",
    };
    EXPECT_EQ(heard, expected);
}

// Runs the shared tests once per backend; the function at the end puts the backend's name in place
// of a number in the test names.
INSTANTIATE_TEST_SUITE_P(Backends, PrefStoreTest,
                         testing::Values(Backend{"Memory", false}, Backend{"Sqlite", true}),
                         [](const testing::TestParamInfo<Backend>& info) {
                             return info.param.name;
                         });

// ---- SQLite only ----

class SqlitePrefStoreTest : public testing::Test {
  protected:
    fs::path file() const { return dir_.path() / "prefs.db"; }

    ScratchDir dir_;
};

TEST_F(SqlitePrefStoreTest, FilesAndNewDirectoriesArePrivate) {
    // Neither of the two directories exists yet, so the store has to create both, and each is
    // checked for its mode.
    const fs::path nested = dir_.path() / "data" / "nearmiss" / "prefs.db";
    SqlitePrefStore store(nested);
    ASSERT_TRUE(store.persistent());
    store.setInt("Coins", 1);
    const auto mode = [](const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        // The mask keeps the permission bits and drops the file type that st_mode also carries.
        return info.st_mode & 0777;
    };
    EXPECT_EQ(mode(dir_.path() / "data"), 0700u);
    EXPECT_EQ(mode(nested.parent_path()), 0700u);
    EXPECT_EQ(mode(nested), 0600u);
    // The store is still open here, because closing the last connection would normally remove the
    // write-ahead log.
    EXPECT_EQ(mode(nested.string() + "-wal"), 0600u);
    for (const auto& entry : fs::directory_iterator(nested.parent_path())) {
        // Covers whatever else the store puts beside the database: group and others must have no
        // access to it.
        EXPECT_EQ(mode(entry.path()) & 077, 0u) << entry.path();
    }
}

// Saves the named environment variables and restores them at the end of the scope, so changes made
// by a test do not reach later ones. The names are kept as pointers and must outlive the guard, as
// string literals do.
class EnvironmentGuard {
  public:
    explicit EnvironmentGuard(std::vector<const char*> names) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            // The value is copied because the pointer from getenv may become stale after a setenv.
            // An unset variable is saved as nullopt, which keeps it apart from an empty one.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvironmentGuard() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(StoragePathsTest, ProgressUnderTheDataDirectoryTheRestUnderTheState) {
    struct Case {
        const char* data;
        const char* state;
        const char* home;
        const char* prefs;
        const char* analytics;
        const char* crashes;
    };
    // An XDG variable that is unset, empty or a relative path falls back to the default below
    // HOME. With no HOME either, the paths are empty.
    const Case cases[] = {
        {"/x/data", "/x/state", "/home/p", "/x/data/nearmiss/prefs.db",
         "/x/state/nearmiss/analytics.db", "/x/state/nearmiss/crashes"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/nearmiss/prefs.db",
         "/home/p/.local/state/nearmiss/analytics.db", "/home/p/.local/state/nearmiss/crashes"},
        {"", "relative/state", "/home/p", "/home/p/.local/share/nearmiss/prefs.db",
         "/home/p/.local/state/nearmiss/analytics.db", "/home/p/.local/state/nearmiss/crashes"},
        {nullptr, nullptr, nullptr, "", "", ""},
    };
    EnvironmentGuard guard({"XDG_DATA_HOME", "XDG_STATE_HOME", "HOME"});
    for (const Case& c : cases) {
        const auto apply = [](const char* name, const char* value) {
            // setenv must not be given a null value, so a null in the table means that the
            // variable is removed.
            value ? setenv(name, value, 1) : unsetenv(name);
        };
        apply("XDG_DATA_HOME", c.data);
        apply("XDG_STATE_HOME", c.state);
        apply("HOME", c.home);
        const std::string where = std::string("HOME=") + (c.home ? c.home : "(unset)");
        EXPECT_EQ(StoragePaths::preferencesFile(), c.prefs) << where;
        EXPECT_EQ(StoragePaths::analyticsQueueFile(), c.analytics) << where;
        EXPECT_EQ(StoragePaths::crashReportDirectory(), c.crashes) << where;
    }
}

// Whether the main file alone, read as it lies, holds the coins.
bool holdsCoins(const fs::path& path, int coins) {
    sqlite3* db = nullptr;
    // With immutable=1 SQLite takes no locks and ignores the write-ahead log, so only what has
    // reached the main file is seen.
    const std::string uri = "file:" + path.string() + "?immutable=1";
    bool found = false;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* read = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Coins'", -1, &read,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(read) == SQLITE_ROW) {
            found = sqlite3_column_int(read, 0) == coins;
        }
        // Finalizing a null statement is harmless, so this also fits a failed prepare.
        sqlite3_finalize(read);
    }
    // The handle needs closing even when opening failed, since SQLite usually allocates it all the
    // same.
    sqlite3_close(db);
    return found;
}

TEST_F(SqlitePrefStoreTest, SaveFoldsTheLogIntoTheMainFile) {
    {
        SqlitePrefStore store(file());
        store.setInt("Coins", 42);
        store.save();
        // Only the main file is copied: what the checkpoint moved is all the copy sees. The
        // worker folds the log back soon after the call.
        for (int attempt = 0; attempt < 500 && !holdsCoins(file(), 42); ++attempt) {
            // 500 rounds of 10 ms wait at most about 5 seconds for the worker; if the value never
            // arrives, the check on the copy fails.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Copied while the store is still open, so the result comes from save() and not from
        // anything done on closing.
        fs::copy_file(file(), dir_.path() / "copy.db");
    }
    SqlitePrefStore copy(dir_.path() / "copy.db");
    EXPECT_EQ(copy.getInt("Coins"), 42);
}

// Caps the size of files this process may write, turning the next append into an error.
class FileSizeLimit {
  public:
    // Lowers the soft limit only. The hard limit is untouched, which is what lets the destructor
    // raise the soft one again without special rights.
    explicit FileSizeLimit(rlim_t bytes) {
        // Must come before the limit, because an oversized write would otherwise end the process
        // with SIGXFSZ.
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // Undone in reverse order, so the signal stays ignored for as long as the limit is in
        // force.
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit a second time, possibly at a moment when another one is
    // wanted.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    sighandler_t previousHandler_;
};

// The game is not told of refused writes and reads back what it wrote; once the disk takes
// writes again every change reaches the file, and each state change is logged once.
TEST_F(SqlitePrefStoreTest, RefusedWritesAreKeptAndSavedWhenTheDiskTakesThemAgain) {
    // An optional lets the test close the store and open the same file again within one scope.
    std::optional<SqlitePrefStore> store(std::in_place, file());
    store->setInt("Coins", 1);
    store->setInt("Gold", 1);
    store->save();
    {
        // The log may not grow beyond its present size, so new pages cannot be appended to it.
        FileSizeLimit limit(fs::file_size(file().string() + "-wal"));
        LogCapture log;
        for (int i = 0; i < 400; ++i) store->setInt("Key" + std::to_string(i), i);
        store->setInt("Coins", 2);
        store->deleteKey("Gold");
        // 402 changes are refused, yet only the change of state is logged, not each write.
        ASSERT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
        EXPECT_TRUE(log.lines()[0].starts_with("Preference store: \"" + file().string() +
                                               "\" refuses writes ("))
            << log.lines()[0];
    }
    // Read while the file still holds 1: the answer comes from the store's memory.
    EXPECT_EQ(store->getInt("Coins"), 2);
    {
        LogCapture log;
        store->setInt("XP", 3);
        store->save();
        EXPECT_EQ(log.lines(), std::vector<std::string>{"Preference store: \"" + file().string() +
                                                        "\" takes writes again; every change "
                                                        "is saved"});
    }
    // Closing drops the values held in memory, so the checks below can only be met from the file.
    store.reset();
    store.emplace(file());
    EXPECT_EQ(store->getInt("Coins"), 2);
    // The refused deletion has to be kept just like the refused writes; otherwise "Gold" would
    // return with its old value.
    EXPECT_FALSE(store->hasKey("Gold"));
    EXPECT_EQ(store->getInt("XP"), 3);
    for (int i = 0; i < 400; ++i) EXPECT_EQ(store->getInt("Key" + std::to_string(i)), i) << i;
}

// A second copy of the game must not write behind the first one's cache.
TEST_F(SqlitePrefStoreTest, ASecondStoreOnTheSameFileStaysInMemory) {
    SqlitePrefStore first(file());
    first.setInt("Coins", 1);
    {
        LogCapture log;
        SqlitePrefStore second(file());
        // The first store keeps the file for itself, so the second falls back to memory, and its
        // 99 must not reach the first.
        EXPECT_FALSE(second.persistent());
        EXPECT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
        second.setInt("Coins", 99);
    }
    first.setInt("Gold", 2);
    EXPECT_EQ(first.getInt("Coins"), 1);
}

// Two copies of the game started at the same moment: one of them must get the file.
TEST_F(SqlitePrefStoreTest, OneOfTwoSimultaneousStartsGetsTheStore) {
    for (int round = 0; round < 40; ++round) {
        // A new file in each round makes the race include creating the database, not just opening
        // it.
        const fs::path path = dir_.path() / ("race-" + std::to_string(round) + ".db");
        int start[2];
        int answers[2];
        ASSERT_EQ(pipe(start), 0);
        ASSERT_EQ(pipe(answers), 0);
        pid_t children[2];
        for (pid_t& child : children) {
            // The stores are created after the fork, since a SQLite connection must not be carried
            // over into a child process.
            child = fork();
            if (child == 0) {
                // The read below returns only when no write end is left open, so each child must
                // first close its inherited copy.
                close(start[1]);
                char go = 0;
                (void)!read(start[0], &go, 1);
                SqlitePrefStore store(path);
                const char persistent = store.persistent() ? '1' : '0';
                (void)!write(answers[1], &persistent, 1);
                usleep(50000);  // holds the file while the other one tries
                // Leaves without running destructors or the exit handlers of the test program that
                // the child inherited.
                _exit(0);
            }
        }
        close(start[0]);
        close(start[1]);  // both children start now
        // Without this, the reads below would wait forever if a child ended without an answer; now
        // they see the end of the pipe.
        close(answers[1]);
        // A '?' that remains marks a child that gave no answer, apart from '0' for a store in
        // memory.
        std::string got(2, '?');
        for (char& answer : got) (void)!read(answers[0], &answer, 1);
        close(answers[0]);
        for (pid_t child : children) waitpid(child, nullptr, 0);
        EXPECT_NE(got.find('1'), std::string::npos) << "round " << round << ": " << got;
    }
}

// Rows written behind the store's back whose value does not match their type.
TEST_F(SqlitePrefStoreTest, ARowThatDoesNotMatchItsTypeReadsAsAbsent) {
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // the raw connection opens it.
    SqlitePrefStore(file()).setInt("Gold", 4);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    // These rows pass the table's own checks but do not fit their type: text under an int,
    // 5000000000 beyond a 32-bit int, and a number under a string.
    EXPECT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('Coins', 0, 'many'), ('XP', 0, 5000000000),"
                           " ('SoundVolume', 1, -1), ('Sound', 2, 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Unknown type codes break the table's CHECK, which the file's integrity check reports;
    // the last two are string and int in their low 32 bits.
    EXPECT_EQ(sqlite3_exec(db,
                           "PRAGMA ignore_check_constraints=ON;"
                           "INSERT INTO prefs VALUES ('Music', 9, 1), ('Currency', -1, 1),"
                           " ('Stages', 4294967298, 'z'), ('FirstTimeDR', 4294967296, 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    {
        LogCapture log;
        SqlitePrefStore store(file());
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.getInt("Gold"), 4);
        for (const char* key : {"Coins", "XP", "SoundVolume", "Sound", "Music", "Currency",
                                "Stages", "FirstTimeDR"}) {
            EXPECT_FALSE(store.hasKey(key)) << key;
        }
        // One line for each of the eight bad rows, and none for "Gold", which is intact.
        EXPECT_EQ(log.lines().size(), 8u) << testing::PrintToString(log.lines());
        // Single bad rows do not condemn the file: it stays in use and is not moved aside.
        EXPECT_TRUE(asideFiles(dir_.path()).empty());
        EXPECT_TRUE(log.contains(
            "Preference store: the value of \"Coins\" is unreadable; it reads as absent"));
        store.setInt("Coins", 10);
    }
    // Writing a key replaces its bad row for good, as a newly opened store shows.
    EXPECT_EQ(SqlitePrefStore(file()).getInt("Coins"), 10);
}

// One way to ruin a database file, together with the name its test case gets.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// 500 times 31 characters, about 15 KB of text without the header of a SQLite file, so it cannot
// be opened as a database at all.
void writeGarbage(const fs::path& file) {
    std::string garbage;
    for (int i = 0; i < 500; ++i) garbage += "this is not a preference store ";
    writeFile(file, garbage);
}

// Produces the harder case: the first page with the file header and the schema is left alone, so
// the file still looks like a preference store until its table is read.
void overwriteTablePages(const fs::path& file) {
    {
        SqlitePrefStore store(file);
        for (int i = 0; i < 200; ++i)
            store.setString("Key" + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = readFile(file);
    // Makes sure the rows really reached the main file and fill several pages of 4096 bytes, so
    // that there is something to overwrite.
    ASSERT_GT(bytes.size(), 3u * 4096u);
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    writeFile(file, bytes);
}

class UnreadableFileTest : public testing::TestWithParam<Damage> {
  protected:
    ScratchDir dir_;
};

TEST_P(UnreadableFileTest, IsMovedAsideAndAFreshStoreStarts) {
    const fs::path file = dir_.path() / "prefs.db";
    GetParam().apply(file);
    // Taken before the store opens, for the comparison with the file that was moved aside.
    const std::string damaged = readFile(file);
    {
        LogCapture log;
        SqlitePrefStore store(file);
        EXPECT_TRUE(store.persistent());
        // In the overwritten file this key once existed; the fresh store must not have salvaged
        // it.
        EXPECT_FALSE(store.hasKey("Key0"));
        store.setInt("Coins", 7);

        const auto aside = asideFiles(dir_.path());
        ASSERT_EQ(aside.size(), 1u);
        // The damaged file is kept byte for byte, so its contents can still be examined or
        // recovered.
        EXPECT_EQ(readFile(aside[0]), damaged);
        ASSERT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
        const std::string& line = log.lines()[0];
        // The one message must name both paths, so that a reader of the log can find the old file.
        EXPECT_NE(line.find("\"" + file.string() + "\""), std::string::npos) << line;
        EXPECT_NE(line.find("\"" + aside[0].string() + "\""), std::string::npos) << line;
    }
    // The second open must be silent: the replacement is a sound file and is not reported or moved
    // again.
    LogCapture log;
    SqlitePrefStore reopened(file);
    EXPECT_EQ(reopened.getInt("Coins"), 7);
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Damages, UnreadableFileTest,
                         testing::Values(Damage{"Garbage", writeGarbage},
                                         Damage{"OverwrittenPages", overwriteTablePages}),
                         [](const testing::TestParamInfo<Damage>& info) {
                             return info.param.name;
                         });

// Runs statements over a plain SQLite connection, without the store. The connection is closed
// again, so the file is settled before a store looks at it.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so the names are sorted to make two listings comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that belongs to someone else, and the reason that the store's message must give for
// refusing it.
struct Foreign {
    const char* name;
    const char* sql;  // makes the file; none for a FIFO
    const char* why;
};

void PrintTo(const Foreign& foreign, std::ostream* out) {
    *out << foreign.name;
}

class ForeignFileTest : public testing::TestWithParam<Foreign> {
  protected:
    ScratchDir dir_;
};

// Given as --prefs, another program's file must not be adopted, moved or changed.
TEST_P(ForeignFileTest, IsLeftAsItIsAndTheStoreStaysInMemory) {
    const fs::path file = dir_.path() / "theirs.db";
    if (GetParam().sql) {
        runSql(file, GetParam().sql);
    } else {
        ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    }
    // Comparing the names as well as the bytes also catches side files, such as a log or a
    // journal, left next to the foreign file.
    const std::vector<std::string> before = listing(dir_.path());
    // A FIFO is not read, because opening one for reading blocks until a writer appears.
    const std::string bytes = GetParam().sql ? readFile(file) : "";
    {
        LogCapture log;
        SqlitePrefStore store(file);
        EXPECT_FALSE(store.persistent());
        store.setInt("Coins", 5);
        // Comparing the whole list checks the wording and also that the later setInt logs nothing.
        EXPECT_EQ(log.lines(), std::vector<std::string>{"Preference store \"" + file.string() +
                                                        "\" " + GetParam().why +
                                                        "; it is left as it is and preferences "
                                                        "are kept in memory for this run"});
    }
    // Checked after the store is closed, so nothing it does on closing escapes the comparison.
    EXPECT_EQ(listing(dir_.path()), before);
    if (GetParam().sql) {
        EXPECT_EQ(readFile(file), bytes);
    }
}

// The cases come ever closer to a real preference store: other tables, a prefs table with other
// columns, the right table next to a foreign one, and a foreign application id. In WAL mode,
// merely opening the file for normal use could leave side files behind.
INSTANTIATE_TEST_SUITE_P(
    Files, ForeignFileTest,
    testing::Values(
        Foreign{"OtherTables", "CREATE TABLE notes (text); INSERT INTO notes VALUES ('x')",
                "is another program's database"},
        Foreign{"PrefsOfAnotherShape", "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2)",
                "is another program's database"},
        Foreign{"OurTableBesideOthers",
                "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                "value ANY NOT NULL) STRICT, WITHOUT ROWID; CREATE TABLE notes (text)",
                "is another program's database"},
        Foreign{"AnotherApplicationId",
                "PRAGMA application_id=7; CREATE TABLE prefs (key, type, value)",
                "is another program's database"},
        Foreign{"InWalMode",
                "PRAGMA journal_mode=WAL; CREATE TABLE notes (text); INSERT INTO notes VALUES (1)",
                "is another program's database"},
        Foreign{"Fifo", nullptr, "is not a regular file"}),
    [](const testing::TestParamInfo<Foreign>& info) { return info.param.name; });

// Files from before the application id: ours by their table, and marked when opened.
TEST_F(SqlitePrefStoreTest, AnOlderFileOfOursOpensAndIsMarked) {
    runSql(file(),
           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
           "type INTEGER NOT NULL CHECK (type BETWEEN 0 AND 2), value ANY NOT NULL) STRICT, "
           "WITHOUT ROWID; INSERT INTO prefs VALUES ('Coins', 0, 250)");
    {
        LogCapture log;
        SqlitePrefStore store(file());
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.getInt("Coins"), 250);
        // Adopting such a file is normal and is not logged.
        EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // SQLite keeps this id in the file header, where it is 0 unless set. The table was made
    // without one, so the value must come from the store's open.
    EXPECT_EQ(sqlite3_column_int(statement, 0), 0x4E4D5052);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(SqlitePrefStoreTest, AnUnopenableLocationKeepsTheStoreInMemory) {
    // A regular file in the middle of the path makes creating the directories fail even for root,
    // which a directory without write permission would not.
    writeFile(dir_.path() / "occupied", "a file where a directory should be");
    LogCapture log;
    SqlitePrefStore store(dir_.path() / "occupied" / "nearmiss" / "prefs.db");
    EXPECT_FALSE(store.persistent());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.lines()[0].ends_with("preferences are kept in memory for this run"))
        << log.lines()[0];
    store.setInt("Coins", 3);
    store.deleteKey("Gold");
    store.save();
    EXPECT_EQ(store.getInt("Coins"), 3);
    // Writes, deletes and save() work on in memory and add nothing to the one line logged at the
    // start.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(readFile(dir_.path() / "occupied"), "a file where a directory should be");
}

// What a killed run left in the journal: writes, deletes and a delete-all, replayed in order.
TEST_F(SqlitePrefStoreTest, AJournalLeftByAKilledRunIsReplayedInOrder) {
    {
        // These two values lie in the database itself, so the replay has something to remove.
        SqlitePrefStore store(file());
        store.setInt("Old", 1);
        store.setInt("Gone", 5);
    }
    const std::string text("a\nb\0c", 5);
    PrefChanges first;
    // The order matters: if the second batch ran first, this eraseAll would wipe "Text" and
    // "Zero", and "Gone" would end as 3.
    first.eraseAll();
    first.set("Kept", 2);
    first.set("Gone", 3);
    PrefChanges second;
    second.erase("Gone");
    second.set("Text", text);
    second.set("Zero", -0.0f);
    {
        AppendJournal journal;
        // The same base path that the store uses for its own journal, so the store finds these
        // records as if it had left them.
        ASSERT_TRUE(journal.open(file().string() + "-pending"));
        ASSERT_TRUE(journal.append(first.encode()));
        ASSERT_TRUE(journal.append(second.encode()));
    }
    // The second run shows that the replayed state was kept and that opening again does not
    // disturb it.
    for (int run = 0; run < 2; ++run) {
        SqlitePrefStore store(file());
        EXPECT_FALSE(store.hasKey("Old")) << run;
        EXPECT_FALSE(store.hasKey("Gone")) << run;
        EXPECT_EQ(store.getInt("Kept"), 2) << run;
        EXPECT_EQ(store.getString("Text"), text) << run;
        // The default is positive, so a missing key fails here just as a lost minus sign would.
        EXPECT_TRUE(std::signbit(store.getFloat("Zero", 1.0f))) << run;
    }
}

// The child reports each write only after the call returned; everything reported must
// survive a SIGKILL at any later moment.
TEST_F(SqlitePrefStoreTest, EveryReportedWriteSurvivesAKilledProcess) {
    constexpr int kReports = 300;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        SqlitePrefStore store(file());
        // Without the file nothing would be tested; the early exit closes the pipe and shows up in
        // the parent as a missing report.
        if (!store.persistent()) _exit(2);
        // Runs until it is killed. The parent may stop reading at any point, so the child can be
        // in the middle of a later write when the signal comes.
        for (int i = 0;; ++i) {
            const std::string key = "Key" + std::to_string(i);
            switch (i % 3) {
                case 0:
                    store.setInt(key, i);
                    break;
                case 1:
                    store.setFloat(key, static_cast<float>(i) + 0.25f);
                    break;
                default:
                    store.setString(key, "value " + std::to_string(i));
                    break;
            }
            // Sent after the setter has returned, so a number in the pipe means that the store had
            // accepted that write.
            if (write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
        }
    }
    // With its own write end closed, the parent sees the end of the pipe if the child dies early,
    // instead of waiting forever.
    close(pipeFds[1]);
    int reported = -1;
    for (int n = 0; n < kReports; ++n) {
        int i = -1;
        if (read(pipeFds[0], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) break;
        reported = i;
    }
    // SIGKILL cannot be caught: no destructor runs and nothing is flushed or saved on the way out.
    kill(child, SIGKILL);
    int status = 0;
    // The child must be gone before the file is opened again, because a store still in use
    // elsewhere would leave the new one in memory.
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_EQ(reported, kReports - 1) << "the child stopped early, status " << status;
    // Confirms that the kill ended the child, so an orderly exit cannot have saved the data.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    SqlitePrefStore store(file());
    // Checks only reported writes; the child may have made more, and nothing is claimed about
    // those.
    for (int i = 0; i <= reported; ++i) {
        const std::string key = "Key" + std::to_string(i);
        switch (i % 3) {
            case 0:
                // The default of -1 is never written, so a lost key cannot pass for a stored one.
                EXPECT_EQ(store.getInt(key, -1), i) << key;
                break;
            case 1:
                // Exact comparison works because a whole number below 300 plus 0.25 has an exact
                // float.
                EXPECT_EQ(store.getFloat(key, -1.0f), static_cast<float>(i) + 0.25f) << key;
                break;
            default:
                EXPECT_EQ(store.getString(key), "value " + std::to_string(i)) << key;
                break;
        }
    }
}

}  // namespace
}  // namespace nm
