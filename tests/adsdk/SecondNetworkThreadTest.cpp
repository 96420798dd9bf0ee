/*
 * Checks which thread the simulated second network uses for its callbacks and how results reach
 * the game. Callbacks and app-state events come from a worker thread, and runOnMainThread queues
 * work that a later engine frame runs. Some tests keep the fixture's default delivery, where a
 * callback's arrival can be checked frame by frame; others choose Free, where the worker runs
 * beside the frame loop. The last tests destroy the networks or the engine first, to check that
 * neither order leaves anything running against a dead object.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "adsdk/AdSdkFixture.h"

namespace nm {
namespace {

using test::certainAds;
using test::Journal;
using test::SimulatedAdsTest;

using SecondNetworkThreadTest = SimulatedAdsTest;

TEST_F(SecondNetworkThreadTest, CallbacksComeFromTheWorkerAndReachTheGameOnlyThroughTheQueue) {
    start();
    Journal journal;
    int gameState = 0;  // main thread only, as all game state
    SecondNetworkSdk& sdk = networks->secondNetwork();
    sdk.initialize([&](const std::optional<InitializationStatus>& status) {
        journal.add(status ? "initialised" : "no status");
        sdk.runOnMainThread([&] {
            journal.add("on main");
            ++gameState;
        });
    });
    // Goes one frame at a time to stop right after the callback arrives, before the next frame
    // runs the queued work. Initialisation takes 0.5 s, about 30 frames of 1/60 s, so 120 frames
    // leave ample room. A single longer run would go past the moment checked next.
    for (int i = 0; i < 120 && journal.count("initialised") == 0; ++i) frames(1);
    ASSERT_EQ(journal.count("initialised"), 1);
    EXPECT_EQ(gameState, 0);  // handed over, not yet run
    frames(1);
    EXPECT_EQ(gameState, 1);
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"initialised", "on main"}));
    const auto threads = journal.threads();
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[0], networks->workerThreadId());
    EXPECT_EQ(threads[1], std::this_thread::get_id());
}

// The load is requested right after initialize, before the 0.5 s initialisation has passed. Its
// failure is therefore logged ahead of the missing status.
TEST_F(SecondNetworkThreadTest, InitialisationWithoutStatusLeavesTheNetworkUninitialised) {
    SimulatedAdSettings settings = certainAds();
    settings.secondNetwork.initStatus = false;
    start(settings);
    Journal journal;
    networks->secondNetwork().initialize([&](const std::optional<InitializationStatus>& status) {
        journal.add(status ? "status" : "no status");
    });
    networks->secondNetwork().loadInterstitial(
        "inter", [&](const std::shared_ptr<FullScreenAd>& ad, const std::optional<AdError>&) {
            journal.add(ad ? "loaded" : "failed");
        });
    run(2.0);
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"failed", "no status"}));
}

TEST_F(SecondNetworkThreadTest, AppStateChangesArriveOncePerChangeFromTheWorker) {
    start();
    Journal journal;
    networks->secondNetwork().appStateChanged.add(
        [&](const AppState& state) { journal.add(std::string(appStateName(state))); });
    frames(1);
    engine.sendBackground();
    // A repeated background signal is not a change, so it must add no entry.
    engine.sendBackground();
    engine.sendForeground();
    frames(1);
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"Background", "Foreground"}));
    for (std::thread::id thread : journal.threads()) {
        EXPECT_EQ(thread, networks->workerThreadId());
    }
}

// Free delivery: the worker runs alongside the frame loop, as a real SDK's thread does. Under
// ThreadSanitizer this shows that the hand-over through the executor is the only shared path.
TEST_F(SecondNetworkThreadTest, FreeDeliveryHandsEveryCallbackOverThroughTheQueue) {
    SimulatedAdSettings settings = certainAds();
    settings.secondNetwork.delivery = WorkerDelivery::Free;
    // At 1/60 s a frame, 0.02 s and 0.03 s both end within two frames, so loads finish while later
    // ones are still being requested.
    settings.format(AdFormat::Interstitial).latencySeconds = 0.02;
    settings.format(AdFormat::Banner).latencySeconds = 0.03;
    start(settings);
    SecondNetworkSdk& sdk = networks->secondNetwork();
    int loaded = 0;  // main thread only
    sdk.initialize(nullptr);
    run(1.0);

    constexpr int kLoads = 200;
    std::vector<std::shared_ptr<BannerView>> views;
    for (int i = 0; i < kLoads; ++i) {
        sdk.loadInterstitial(
            "inter", [&](const std::shared_ptr<FullScreenAd>& ad, const std::optional<AdError>&) {
                // The counter is a plain int, so it may be changed only in work that runs on the
                // main thread, never in the callback itself. The ad is captured by value to live
                // until that work runs.
                sdk.runOnMainThread([&, ad] {
                    ++loaded;
                    ad->destroy();
                });
            });
        auto view = sdk.createBannerView("banner", BannerSize::Banner, BannerPosition::TopRight);
        // The handler joins before loadAd, because the worker could otherwise finish the load
        // before anyone listens.
        view->loaded.add([&] { sdk.runOnMainThread([&] { ++loaded; }); });
        view->loadAd();
        // Holds on to the view while its load is in progress.
        views.push_back(view);
    }
    // Each of the 200 rounds gives one interstitial and one banner, so 400 results are due. The
    // manual clock moves without real time passing, so yielding gives the worker a chance to run.
    // The limit of 5000 frames turns a lost callback into a failure instead of an endless loop.
    for (int i = 0; i < 5000 && loaded < 2 * kLoads; ++i) {
        frames(1);
        std::this_thread::yield();
    }
    EXPECT_EQ(loaded, 2 * kLoads);
}

TEST_F(SecondNetworkThreadTest, NetworksGoingAwayStopCallbacksInFlight) {
    SimulatedAdSettings settings = certainAds();
    settings.secondNetwork.delivery = WorkerDelivery::Free;
    settings.format(AdFormat::Interstitial).latencySeconds = 0.0;
    start(settings);
    networks->secondNetwork().initialize(nullptr);
    run(1.0);
    // Each callback shares ownership of the counter, so one that came too late would still write
    // to live memory and show up as a wrong count.
    auto delivered = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < 100; ++i) {
        networks->secondNetwork().loadInterstitial(
            "inter",
            [delivered](const std::shared_ptr<FullScreenAd>&, const std::optional<AdError>&) {
                // Slows the 100 callbacks to at least 100 ms in total, so that the reset below
                // comes while some are still waiting.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++*delivered;
            });
    }
    frames(1);
    // Has to wait for a callback that is already running and drop the rest; otherwise the count
    // could still grow after it is read.
    networks.reset();
    const int atTeardown = *delivered;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(*delivered, atTeardown);
    // Fewer than 100 proves that callbacks really were cut off, not that they had all finished
    // before the reset.
    EXPECT_LT(atTeardown, 100);
    frames(2);
    EXPECT_EQ(engine.world().find("SimulatedAdNetworks"), nullptr);
}

// Here the engine dies first, with a full-screen ad still up. The networks have to let go of it
// and report no ad on screen.
TEST(SimulatedAdNetworksLifetime, EngineGoingFirstDetachesTheNetworks) {
    ManualClock clock;
    MemoryPrefStore store;
    SimulatedAdNetworks networks(certainAds());
    auto engine = std::make_unique<Engine>(clock, store);
    networks.attach(*engine);
    networks.mediation().initialize();
    advance(*engine, clock, 1.0);
    networks.mediation().loadInterstitial("inter");
    // The load takes 1 s, so 1.1 s leaves the ad ready to show.
    advance(*engine, clock, 1.1);
    networks.mediation().showInterstitial("inter");
    advance(*engine, clock, 0.1);
    ASSERT_TRUE(networks.fullScreenAdShown());
    engine.reset();
    EXPECT_FALSE(networks.attached());
    EXPECT_FALSE(networks.fullScreenAdShown());
    // Ticking with no engine attached must not reach for the destroyed world; the check is that
    // this returns.
    networks.tick(100.0);
}

}  // namespace
}  // namespace nm
