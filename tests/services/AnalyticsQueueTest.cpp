/*
 * Checks that analytics events are validated, stored in a file and read back in order, and that
 * they survive a killed process, a replayed journal, a full queue and a corrupt file. Events
 * mostly enter through DurableAnalytics, built here without an uploader so that they stay in the
 * queue, and come back through the printer as JSON lines. Each test works on files in its own
 * temporary directory. Several close and reopen the same path, which needs the earlier queue to be
 * gone first, since a queue in use is refused to others. The last test covers the in-memory
 * recorder, which applies the same event rules.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "TempDirectory.h"
#include "platform/AppendJournal.h"
#include "platform/Debug.h"
#include "platform/services/AnalyticsQueue.h"
#include "platform/services/AnalyticsQueuePrinter.h"
#include "platform/services/DurableAnalytics.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/StoragePaths.h"

namespace nm {
namespace {

using nlohmann::json;

// Prints the queue into a string and parses it line by line, keeping the printed order. The parser
// throws on a malformed line, so each use also checks that one line holds one complete JSON value.
std::vector<json> printed(AnalyticsQueue& queue) {
    std::ostringstream out;
    AnalyticsQueuePrinter::print(queue, out);
    std::vector<json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

// Sets an environment variable for one test.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid once setenv has run.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed rather than left empty, since the two can mean
    // different things to the code that reads it.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // Kept as a bare pointer, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AnalyticsQueue, StoresEveryKindInOrderAsJsonLines) {
    // Declared before the queue so that it is destroyed after it, and the directory outlasts the
    // open file.
    test::TempDirectory dir;
    AnalyticsQueue queue({dir.file("analytics.db")});
    DurableAnalytics analytics(queue, nullptr);
    analytics.newProgressionEvent(ProgressionStatus::Complete, "Splash_V6", "count_1");
    analytics.newDesignEvent("MainMenu_V6");
    analytics.logEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                         {"ad_source", "Network"},
                                         {"ad_unit_name", "unit"},
                                         {"ad_format", "INTER"},
                                         {"value", 0.0125},
                                         {"currency", "USD"}});

    const std::vector<json> lines = printed(queue);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "progression");
    EXPECT_EQ(lines[0]["status"], "Complete");
    EXPECT_EQ(lines[0]["progression"], json::array({"Splash_V6", "count_1"}));
    EXPECT_EQ(lines[1]["kind"], "design");
    EXPECT_EQ(lines[1]["name"], "MainMenu_V6");
    EXPECT_EQ(lines[2]["kind"], "event");
    EXPECT_EQ(lines[2]["name"], "ad_impression");
    const json& parameters = lines[2]["parameters"];
    ASSERT_EQ(parameters.size(), 6u);
    // Parameters are an array of name and value pairs rather than one object, so they keep the
    // order in which they were given: the number is fifth and the currency sixth.
    EXPECT_EQ(parameters[0], json({{"name", "ad_platform"}, {"value", "AppLovin"}}));
    EXPECT_EQ(parameters[4], json({{"name", "value"}, {"value", 0.0125}}));
    EXPECT_EQ(parameters[5]["name"], "currency");

    std::set<std::string> ids;
    for (const json& line : lines) {
        ids.insert(line["id"].get<std::string>());
        // With a start position of 0, rfind can match nowhere but at the beginning, so this checks
        // that the id starts with the install id and a dash.
        EXPECT_EQ(line["id"].get<std::string>().rfind(queue.installId() + "-", 0), 0u);
        // The bound is in milliseconds; a current time stored in seconds, around 1.7 billion,
        // would fall far below it.
        EXPECT_GT(line["time"].get<std::int64_t>(), 1600000000000);
    }
    // A set drops duplicates, so three entries from three lines mean that all ids differ.
    EXPECT_EQ(ids.size(), 3u);
}

TEST(AnalyticsQueue, EventsBreakingTheRulesAreLoggedAndNotRecorded) {
    test::TempDirectory dir;
    AnalyticsQueue queue({dir.file("analytics.db")});
    DurableAnalytics analytics(queue, nullptr);
    LogCapture log;
    // Forty characters is the longest name allowed. One more is refused below, and the exact
    // length is accepted at the end.
    const std::string name40(40, 'a');
    std::vector<AnalyticsParameter> many;
    for (int i = 0; i < 26; ++i) many.push_back({"p" + std::to_string(i), 1.0});

    analytics.newDesignEvent("");
    analytics.newDesignEvent("1stEvent");
    analytics.newDesignEvent("has space");
    analytics.newDesignEvent("dash-ed");
    analytics.newDesignEvent(name40 + "a");
    analytics.newDesignEvent("caf\xc3\xa9");
    analytics.newProgressionEvent(ProgressionStatus::Start, "GameStart_V6", "Level 1");
    analytics.logEvent("ok", {{"bad name", "x"}});
    analytics.logEvent("ok", {{"text", std::string(101, 'x')}});
    analytics.logEvent("ok", {{"text", "\xff"}});
    analytics.logEvent("ok", {{"value", std::nan("")}});
    analytics.logEvent("ok", {{"value", INFINITY}});
    analytics.logEvent("ok", std::move(many));
    // Each of the thirteen calls above breaks one rule: six event names, one progression part, one
    // parameter name, two texts, two numbers that JSON cannot express, and one list of 26
    // parameters. Each leaves one log line and no row.
    EXPECT_EQ(queue.size(), 0);
    EXPECT_EQ(log.lines().size(), 13u);
    EXPECT_EQ(log.lines()[2],
              "Analytics event name \"has space\" is invalid (names match "
              "[A-Za-z][A-Za-z0-9_]{0,39}); event not recorded");

    // Values exactly at the limits, a name of 40 and a text of 100 characters, are stored without
    // another log line.
    analytics.newDesignEvent(name40);
    analytics.logEvent("ok", {{"text", std::string(100, 'x')}, {"value", -0.5}});
    EXPECT_EQ(queue.size(), 2);
    EXPECT_EQ(log.lines().size(), 13u);
}

TEST(AnalyticsEvent, TextValuesMustBeWellFormedUtf8AndSurviveTheJsonIntact) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The valid texts include characters that JSON must escape. Among the invalid ones, C0 AF
    // spells the slash 2F in two bytes, ED A0 80 would be U+D800, F4 90 80 80 would be U+110000,
    // E2 82 is the euro sign without its last byte, and a lone 80 continues nothing.
    const Case cases[] = {
        {"plain", true},
        {"\xe2\x82\xac \xf0\x9d\x84\x9e", true},  // euro sign, G clef
        {"q\"\\\n\t\x01/", true},
        {"\xc0\xaf", false},          // overlong slash
        {"\xed\xa0\x80", false},      // surrogate
        {"\xf4\x90\x80\x80", false},  // above U+10FFFF
        {"\xe2\x82", false},          // cut short
        {"\x80", false},
    };
    for (const Case& c : cases) {
        const AnalyticsEvent event =
            AnalyticsEvent::named("ad_impression", {{"ad_source", c.text}, {"value", 1e-7}});
        EXPECT_EQ(!event.problem().has_value(), c.valid) << c.text;
        // An event with a problem is never turned into JSON here; the round trip concerns valid
        // ones.
        if (!c.valid) continue;
        const json parsed = json::parse(event.toJson());
        EXPECT_EQ(parsed["parameters"][0]["value"], c.text);
        // Compared exactly, so the number must be written with enough digits to read back as the
        // same double.
        EXPECT_EQ(parsed["parameters"][1]["value"].get<double>(), 1e-7);
    }
}

TEST(AnalyticsQueue, AKilledProcessLosesNoEvent) {
    test::TempDirectory dir;
    const std::string path = dir.file("analytics.db");
    constexpr int count = 300;
    // The pipe lets the child report that all its events have been handed over, so the kill cannot
    // come too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens the queue itself, after the fork, so the parent holds no connection to
        // the file while the child writes.
        AnalyticsQueue queue({path});
        DurableAnalytics analytics(queue, nullptr);
        for (int i = 0; i < count; ++i) analytics.newDesignEvent("Event_" + std::to_string(i));
        const char done = 'd';
        (void)!::write(ready[1], &done, 1);
        // The child waits here until it is killed, so no destructor runs and nothing can be saved
        // by an orderly close.
        for (;;) ::pause();
    }
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Confirms that the child died from the signal and did not end in some other way, which would
    // prove nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ::close(ready[0]);
    ::close(ready[1]);

    // The child is gone and its hold on the file with it, so the parent can open the same path and
    // find what was kept.
    AnalyticsQueue queue({path});
    const std::vector<json> lines = printed(queue);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) EXPECT_EQ(lines[i]["name"], "Event_" + std::to_string(i));
}

// A kill between storing journalled events and clearing the journal leaves them in both: the
// replay adds only those the file lacks.
TEST(AnalyticsQueue, AReplayedJournalAddsOnlyTheEventsTheFileLacks) {
    test::TempDirectory dir;
    const std::string path = dir.file("analytics.db");
    std::vector<std::string> records;
    {
        // This queue lives in a block of its own, so it is closed before the journal is written
        // and the path opened again.
        AnalyticsQueue queue({path});
        for (const char* name : {"Stored_1", "Stored_2", "Stored_3"}) {
            ASSERT_TRUE(queue.append(AnalyticsEvent::design(name)).stored);
        }
        for (const StoredAnalyticsEvent& event : queue.oldest(10)) {
            // A journal record is the id without the install id and its dash, then the time and
            // the body, separated by tabs.
            records.push_back(event.id.substr(queue.installId().size() + 1) + '\t' +
                              std::to_string(event.timeMs) + '\t' + event.body);
        }
    }
    // These two records have made-up ids and a time of 1, and stand for events that reached the
    // journal but not the file.
    for (const char* name : {"Lost_1", "Lost_2"}) {
        records.push_back(std::string("0000-") + name + "\t1\t" +
                          AnalyticsEvent::design(name).toJson());
    }
    {
        AppendJournal journal;
        // The queue looks for its journal beside the database under this suffix and replays it
        // when it opens.
        ASSERT_TRUE(journal.open(path + "-pending"));
        for (const std::string& record : records) ASSERT_TRUE(journal.append(record));
    }
    AnalyticsQueue queue({path});
    std::vector<std::string> names;
    for (const json& line : printed(queue)) names.push_back(line["name"]);
    // Five records were replayed and three of them were stored already, so the queue holds five
    // events, not eight, with the added ones last.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Stored_1", "Stored_2", "Stored_3", "Lost_1", "Lost_2"}));
    EXPECT_EQ(queue.size(), 5);
}

TEST(AnalyticsQueue, AFullQueueDropsTheOldestWithACountedWarning) {
    test::TempDirectory dir;
    // The second setting caps the queue at ten events.
    AnalyticsQueue queue({dir.file("analytics.db"), 10});
    DurableAnalytics analytics(queue, nullptr);
    LogCapture log;
    for (int i = 0; i < 25; ++i) analytics.newDesignEvent("Event_" + std::to_string(i));
    EXPECT_EQ(queue.size(), 10);
    // Of 25 events the first fifteen, 0 to 14, give way, which leaves 15 to 24.
    EXPECT_EQ(analytics.droppedCount(), 15);
    // The warning comes with the first drop and is not repeated for the other fourteen, so its
    // count reads 1 although the total is 15.
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "Analytics queue is full: dropped the oldest events (1 so far)"});
    const std::vector<json> lines = printed(queue);
    EXPECT_EQ(lines.front()["name"], "Event_15");
    EXPECT_EQ(lines.back()["name"], "Event_24");

    // Delivered events make room again: nothing more is dropped.
    queue.removeRange(0, queue.oldest(10).back().sequence);
    // The queue was just emptied, so ten more events fill it exactly to the cap without pushing
    // one out.
    for (int i = 0; i < 10; ++i) analytics.newDesignEvent("Later");
    EXPECT_EQ(queue.size(), 10);
    EXPECT_EQ(analytics.droppedCount(), 15);
}

TEST(AnalyticsQueue, LivesInThePrivateStateDirectory) {
    test::TempDirectory dir;
    {
        // The XDG rules call for absolute paths, so this relative one is passed over and the
        // directory under HOME is used.
        ScopedEnv state("XDG_STATE_HOME", "relative/ignored");
        ScopedEnv home("HOME", dir.path());
        AnalyticsQueue queue({StoragePaths::analyticsQueueFile()});
        ASSERT_TRUE(queue.isOpen()) << queue.openMessage();
    }
    struct stat info {};
    ASSERT_EQ(::stat((dir.path() + "/.local/state/nearmiss/analytics.db").c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type. The file is for its owner alone,
    // and so is the directory checked below.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((dir.path() + "/.local/state/nearmiss").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(AnalyticsQueue, OpeningRepairsACorruptFileAndNeverSharesTheQueue) {
    test::TempDirectory dir;
    const std::string path = dir.file("analytics.db");
    // The temporary stream is closed at the end of this statement, so all 8192 bytes are written
    // before the queue opens the file.
    std::ofstream(path) << std::string(8192, 'z');
    AnalyticsQueue queue({path});
    ASSERT_TRUE(queue.isOpen());
    EXPECT_EQ(queue.openMessage(),
              "analytics queue " + path + " was corrupt; moved to " + path + ".corrupt");
    EXPECT_TRUE(queue.append(AnalyticsEvent::design("After")).stored);

    // With the last setting false, opening a missing file fails and must not create one.
    AnalyticsQueue reader({dir.file("absent.db"), 100, false});
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(::access(dir.file("absent.db").c_str(), F_OK), -1);

    // The first queue is still open here, and that is what makes this attempt fail.
    AnalyticsQueue second({path, 100, false});
    EXPECT_FALSE(second.isOpen()) << "the running game holds the queue";
    EXPECT_EQ(second.openMessage(), "analytics queue " + path + " is in use by another process");
}

TEST(AnalyticsQueue, ASecondCorruptFileKeepsTheFirstAside) {
    test::TempDirectory dir;
    const std::string path = dir.file("analytics.db");
    // The queue closes at the end of each pass, so the second pass can fill the path with bad
    // bytes again. The different letters tell afterwards which copy is which.
    for (const char fill : {'z', 'y'}) {
        std::ofstream(path) << std::string(8192, fill);
        AnalyticsQueue queue({path});
        EXPECT_TRUE(queue.isOpen());
    }
    std::ifstream first(path + ".corrupt");
    std::ifstream second(path + ".corrupt-2");
    EXPECT_EQ(first.get(), 'z');
    EXPECT_EQ(second.get(), 'y');
}

TEST(RecordingAnalytics, CapturesValidEventsAndTellsTheListener) {
    RecordingAnalytics analytics;
    LogCapture log;
    std::vector<std::string> heard;
    // The listener notes names in the order it hears them, to be compared with the recorded
    // events: the badly named one reaches neither.
    analytics.setListener([&](const AnalyticsEvent& event) { heard.push_back(event.name); });
    analytics.initialize();
    analytics.newProgressionEvent(ProgressionStatus::Start, "Endless_V5", "Count_1");
    analytics.newDesignEvent("bad name");
    analytics.logEvent("ad_impression", {{"value", 1.5}});
    ASSERT_EQ(analytics.events().size(), 2u);
    EXPECT_EQ(analytics.events()[0],
              AnalyticsEvent::progression(ProgressionStatus::Start, "Endless_V5", "Count_1"));
    EXPECT_EQ(analytics.events()[1], AnalyticsEvent::named("ad_impression", {{"value", 1.5}}));
    EXPECT_EQ(heard, (std::vector<std::string>{"Endless_V5", "ad_impression"}));
    EXPECT_EQ(analytics.initializeCalls(), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace nm
