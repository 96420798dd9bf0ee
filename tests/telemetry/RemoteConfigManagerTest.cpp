/*
 * Follows RemoteConfigManager from its built-in values to fetched ones. The fixture installs a
 * scripted service loaded with the manager's own default table; run() and frames() move simulated
 * time, and answer() releases the waiting fetch. The usual path is create(), a fetch by delay or
 * by direct call, answer(), then a look at the manager's public fields. The last test uses an HTTP
 * service reading a file instead, and so has to wait in real time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/services/HttpRemoteConfigService.h"
#include "platform/services/ScriptedRemoteConfigService.h"
#include "support/EngineFixture.h"
#include "telemetry/RemoteConfigManager.h"

namespace nm {
namespace {

using Answer = ScriptedRemoteConfigService::Answer;

class RemoteConfig : public test::EngineTest {
  protected:
    RemoteConfig() { engine.services().remoteConfig = &service; }

    RemoteConfigManager& create(std::string name = "RemoteConfigManager") {
        return engine.world().create(std::move(name)).addComponent<RemoteConfigManager>();
    }
    // Lets the service answer the waiting fetch and its continuations run.
    void answer() {
        service.answerNow();
        // Completions go through the main-thread queue, so the manager sees the answer only once
        // frames have run.
        frames(3);
    }

    // The base class is built first, so the engine and its main-thread queue exist by the time the
    // service takes them.
    ScriptedRemoteConfigService service{engine.mainThread(), RemoteConfigManager::defaultTable()};
};

TEST_F(RemoteConfig, StartsFromTheBuiltInDefaults) {
    auto& config = create();
    EXPECT_EQ(config.adDelay, "60");
    EXPECT_EQ(config.bannerAd, "2");
    EXPECT_EQ(config.autoad, "120");
    EXPECT_EQ(config.versionNumber, "6");
    EXPECT_EQ(config.maxInter1.size(), 16u);
    EXPECT_EQ(config.admobInter1.rfind("ca-app-pub-", 0), 0u);
    // Pins the number of keys, so one added to or dropped from the table shows up here.
    EXPECT_EQ(RemoteConfigManager::defaultTable().size(), 41u);
}

TEST_F(RemoteConfig, FetchesOneSecondAfterCreationOrFourOnSmallDevices) {
    service.serve("autoad", "30");
    create();
    run(0.9);
    EXPECT_EQ(service.fetchCount(), 0);
    run(0.2);
    EXPECT_EQ(service.fetchCount(), 1);
    answer();
    EXPECT_EQ(RemoteConfigManager::instance.get()->autoad, "30");
    // Still "60" because the service serves the default table with autoad replaced; a key absent
    // from the answer would have become empty.
    EXPECT_EQ(RemoteConfigManager::instance.get()->adDelay, "60");
    EXPECT_FALSE(RemoteConfigManager::instance.get()->fetching());
}

TEST_F(RemoteConfig, SmallDevicesWaitFourSeconds) {
    // Set before create(), so the manager sees the small memory size from the start. The checks at
    // 3.9 s and 4.1 s enclose the four-second delay.
    engine.device().facts().systemMemoryMB = 2500;
    create();
    run(3.9);
    EXPECT_EQ(service.fetchCount(), 0);
    run(0.2);
    EXPECT_EQ(service.fetchCount(), 1);
}

TEST_F(RemoteConfig, AnOfflineStartNeverFetches) {
    engine.device().facts().internetReachable = false;
    auto& config = create();
    // Ten seconds is past both the one-second and the four-second delay, so a count of zero means
    // no fetch was made, not a late one.
    run(10.0);
    EXPECT_EQ(service.fetchCount(), 0);
    EXPECT_EQ(config.OnNextAd, "0");
}

// Both calls return the same handle while the cycle is open. It is still unanswered when the
// delayed fetch falls due at 1 s, so that one joins it as well. Once the cycle has completed, the
// next call returns a new handle.
TEST_F(RemoteConfig, TwoCallsDuringACycleShareOneFetch) {
    service.serve("OnNextAd", "2");
    auto& config = create();
    FetchTaskHandle first = config.CheckRemoteConfigValues();
    FetchTaskHandle second = config.CheckRemoteConfigValues();
    EXPECT_EQ(first, second);
    run(2.0);  // the delayed fetch joins the running cycle too
    EXPECT_EQ(service.fetchCount(), 1);
    answer();
    EXPECT_TRUE(first->isCompleted());
    EXPECT_EQ(config.OnNextAd, "2");
    EXPECT_NE(config.CheckRemoteConfigValues(), first);
}

TEST_F(RemoteConfig, UnsuccessfulCyclesLogAndKeepTheValues) {
    struct Case {
        Answer answer;
        std::string line;
    };
    const Case cases[] = {
        {Answer::Failure, "FetchComplete was unsuccessful\nLastFetchStatus: Failure"},
        {Answer::Pending, "FetchComplete was unsuccessful\nLastFetchStatus: Pending"},
        {Answer::Cancelled, "Remote Config fetch was cancelled."},
    };
    auto& config = create();
    // One manager serves all cases, so each cycle must end before the next begins, or the call
    // would return the old task. Three cases of three frames take 9/60 = 0.15 s, well before the
    // delayed fetch at 1 s.
    for (const Case& c : cases) {
        LogCapture log;
        // Offers a value other than the default "2", so a manager that applied it despite the bad
        // answer would be noticed.
        service.serve("bannerAd", "0");
        service.setAnswer(c.answer);
        FetchTaskHandle task = config.CheckRemoteConfigValues();
        answer();
        EXPECT_TRUE(log.contains(c.line)) << c.line;
        // The task completes on failure and cancellation too, so code waiting for it is not left
        // hanging.
        EXPECT_TRUE(task->isCompleted());
        EXPECT_FALSE(config.fetching());
        EXPECT_EQ(config.bannerAd, "2");
    }
}

TEST_F(RemoteConfig, AFaultedFetchLogsItsText) {
    auto& config = create();
    service.setAnswer(Answer::Faulted);
    LogCapture log;
    config.CheckRemoteConfigValues();
    answer();
    ASSERT_FALSE(log.lines().empty());
    // Only the prefix is compared; the text after it comes from the service.
    EXPECT_EQ(log.lines().back().rfind("Remote Config fetch failed: ", 0), 0u);
    EXPECT_EQ(config.versionNumber, "6");
}

TEST_F(RemoteConfig, ASecondManagerDestroysItsOwnObject) {
    auto& first = create();
    // 15 differs from the default 60, so the last check would show if the second manager had reset
    // the first one's values.
    service.serve("adDelay", "15");
    first.CheckRemoteConfigValues();
    answer();
    create("SecondRemoteConfig");
    frames(1);
    EXPECT_EQ(engine.world().find("SecondRemoteConfig"), nullptr);
    EXPECT_EQ(RemoteConfigManager::instance.get(), &first);
    EXPECT_EQ(first.adDelay, "15");
}

// A server whose table lacks keys: each missing field becomes "" rather than keeping its default.
TEST_F(RemoteConfig, KeysTheServerLacksBecomeEmpty) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "remote-config-missing";
    std::filesystem::create_directories(dir);
    const auto file = dir / "config.json";
    // autoad is a JSON number here, yet arrives in the field as the text "45".
    std::ofstream(file) << R"({"autoad": 45, "bannerAd": "3"})";
    HttpRemoteConfigService http(engine.mainThread(),
                                 {.url = "file://" + file.string(), .limits = {}});
    engine.services().remoteConfig = &http;
    auto& config = create();
    FetchTaskHandle task = config.CheckRemoteConfigValues();
    // The file is read on the service's worker thread.
    for (int i = 0; i < 5000 && !task->isCompleted(); ++i) {
        // Real time lets the worker read the file, and the frame then runs what it queued for the
        // main thread. The 5000 turns bound the wait if no answer comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frames(1);
    }
    ASSERT_TRUE(task->isCompleted());
    EXPECT_EQ(config.autoad, "45");
    EXPECT_EQ(config.bannerAd, "3");
    // The built-in value is "6", so an empty text proves that the field was overwritten.
    EXPECT_EQ(config.versionNumber, "");
    EXPECT_EQ(config.loadTimer, "");
}

}  // namespace
}  // namespace nm
