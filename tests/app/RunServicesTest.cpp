/*
 * Checks which services RunServices hands to an engine in a simulated run and in the game, and
 * where their output ends up. Each test builds RunServices in an inner block, so its destructor
 * has run before the trace lines, queue file or log file are read. The trace writer, the crash
 * reporter's directory and XDG_STATE_HOME belong to the whole process, so a test that changes one
 * saves the old value first and restores it after the block.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/RunServices.h"
#include "platform/Debug.h"
#include "platform/Trace.h"
#include "platform/services/AnalyticsQueue.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/ProgressionAnalytics.h"
#include "platform/services/ScriptedRemoteConfigService.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

using test::EngineTest;

TEST_F(EngineTest, SimulatedRunsTraceTheirAnalyticsAndScriptTheirConfiguration) {
    std::vector<std::string> lines;
    // The writer refers to the local lines vector, so the old writer has to be back before this
    // test returns.
    auto previous = Trace::setWriter([&](std::string_view line) { lines.emplace_back(line); });
    {
        RunServices services(engine,
                             {.simulated = true, .remoteConfigUrl = {}, .analyticsUrl = {}});
        // Two null pointers would satisfy the comparison below, so null is ruled out first.
        ASSERT_NE(services.scriptedRemoteConfig(), nullptr);
        EXPECT_EQ(engine.services().remoteConfig, services.scriptedRemoteConfig());
        engine.services().progression->newDesignEvent("MainMenu_V6");
    }
    Trace::setWriter(std::move(previous));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(R"("kind":"analytics")"), std::string::npos);
    EXPECT_NE(lines[0].find(R"("name":"MainMenu_V6")"), std::string::npos);
    // The engine outlives the services, so their destructor has to clear the pointer it put there.
    EXPECT_EQ(engine.services().progression, nullptr);
}

// A soak of the simulator wired as the game: its events reach a durable queue, not the trace.
TEST_F(EngineTest, ASimulatedRunGivenAQueueFileKeepsItsAnalyticsThere) {
    // The temporary folder survives between test runs, and an event left from an earlier one would
    // make the count below 2. The folder is not created again here: the services start without it.
    const auto dir = std::filesystem::path(testing::TempDir()) / "run-services-queue";
    std::filesystem::remove_all(dir);
    std::vector<std::string> lines;
    auto previous = Trace::setWriter([&](std::string_view line) { lines.emplace_back(line); });
    {
        RunServices services(engine, {.simulated = true,
                                      .remoteConfigUrl = {},
                                      .analyticsUrl = {},
                                      .analyticsQueueFile = dir / "analytics.db"});
        engine.services().progression->newDesignEvent("MainMenu_V6");
    }
    Trace::setWriter(std::move(previous));
    EXPECT_TRUE(lines.empty());
    // A second queue object reads the file once the services are gone, so the event it finds was
    // really stored on disk.
    AnalyticsQueue queue({(dir / "analytics.db").string(), 100, false});
    const auto stored = queue.oldest(10);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_NE(stored[0].body.find("MainMenu_V6"), std::string::npos);
}

TEST_F(EngineTest, TheGameQueuesItsAnalyticsOnDiskAndHasNoConfigServerWithoutAUrl) {
    const auto home = std::filesystem::path(testing::TempDir()) / "run-services-home";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const char* old = std::getenv("XDG_STATE_HOME");
    // The text is copied because setenv may invalidate what getenv returned. From here on the old
    // pointer only tells whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("XDG_STATE_HOME", home.c_str(), 1);
    const auto queue = home / "nearmiss" / "analytics.db";
    std::filesystem::create_directories(queue.parent_path());
    // These bytes are no database, so opening the queue has to move them to analytics.db.corrupt.
    // The temporary stream closes at the end of the statement, before the services look at the
    // file.
    std::ofstream(queue) << std::string(8192, 'z');
    {
        LogCapture log;
        RunServices services(engine,
                             {.simulated = false, .remoteConfigUrl = {}, .analyticsUrl = {}});
        EXPECT_EQ(log.count("analytics queue " + queue.string() + " was corrupt; moved to " +
                            queue.string() + ".corrupt"),
                  1);
        EXPECT_EQ(engine.services().remoteConfig, nullptr);
        ASSERT_NE(engine.services().progression, nullptr);
        engine.services().progression->newDesignEvent("Home_V6");
    }
    // An unset variable is not the same as an empty one, so it is removed instead of being set to
    // "".
    if (old) {
        setenv("XDG_STATE_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_STATE_HOME");
    }
    // The damaged file was moved away, so a file under this name is a new one.
    EXPECT_TRUE(std::filesystem::exists(home / "nearmiss" / "analytics.db"));
    EXPECT_EQ(engine.services().analytics, nullptr);
}

// The ad start-up mutes the console in the first frame: the notice must come before it.
TEST_F(EngineTest, TheGameShowsAPreviousCrashBeforeAnySceneRuns) {
    const auto home = std::filesystem::path(testing::TempDir()) / "run-services-crash";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "state" / "crashes");
    // The text is no valid report, which gives the "unreadable report" wording below. Showing it
    // also renames the file to end in .seen.
    std::ofstream(home / "state" / "crashes" / "crash-1-1.crash") << "garbage\n";
    CrashReporter& reporter = CrashReporter::defaultInstance();
    const std::string previous = reporter.directory();
    reporter.setDirectory((home / "state" / "crashes").string());
    const char* old = std::getenv("XDG_STATE_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_STATE_HOME", home.c_str(), 1);
    const std::string notice = "The previous run crashed: unreadable report, report: " +
                               (home / "state" / "crashes" / "crash-1-1.crash.seen").string();
    {
        LogCapture log;
        RunServices services(engine,
                             {.simulated = false, .remoteConfigUrl = {}, .analyticsUrl = {}});
        EXPECT_TRUE(log.contains(notice));
    }
    reporter.setDirectory(previous);
    if (old) {
        setenv("XDG_STATE_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_STATE_HOME");
    }
    std::ifstream in(home / "state" / "nearmiss.log");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // Only the end of the line is compared, as the part up to the Z is not fixed by this test.
    EXPECT_TRUE(line.ends_with("Z " + notice)) << line;
    EXPECT_TRUE(std::filesystem::exists(home / "state" / "crashes" / "crash-1-1.crash.seen"));
}

}  // namespace
}  // namespace nm
