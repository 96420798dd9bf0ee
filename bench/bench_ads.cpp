// What the ad manager adds to an idle frame: both networks initialised, every interstitial and
// banner loaded, nothing due. Compare the two figures of one run; the target is under 2 us.
#include <benchmark/benchmark.h>

#include <memory>

#include "ads/AdsManager.h"
#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/ScriptedConsentSdk.h"
#include "ads/sdk/ScriptedMediationSdk.h"
#include "ads/sdk/ScriptedSecondNetworkSdk.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MemoryPrefStore.h"
#include "telemetry/RemoteConfigManager.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

// Builds an engine over scripted ad SDKs, whose answers come only when the rig gives them, and
// times its frames with and without an AdsManager. The constructor sets up what both benchmarks
// share, so their difference is the manager and what it loads. startAds() then plays a launch in
// order: consent, network initialisation, loads.
struct Rig {
    ManualClock clock;
    MemoryPrefStore store;
    ScriptedConsentSdk consent;
    ScriptedMediationSdk mediation;
    std::unique_ptr<ScriptedSecondNetworkSdk> second;
    AdNetworks sdks;
    Engine engine{clock, store};

    Rig() {
        // Needs the engine's main thread, and engine is declared after this member, so it is made
        // here and not in an initialiser.
        second = std::make_unique<ScriptedSecondNetworkSdk>(engine.mainThread());
        sdks = {&consent, &mediation, second.get()};
        engine.services().ads = &sdks;
        World& world = engine.world();
        world.create("RemoteConfigManager").addComponent<RemoteConfigManager>();
        GameObject& catalogue = world.create("VersionCode");
        catalogue.setSurvivesLoads(true);
        catalogue.addComponent<VersionCode>();
    }

    void run(double seconds) { advance(engine, clock, seconds); }
    void frame() {
        clock.advance(1.0 / 60);
        engine.frame();
    }

    // The ad manager with everything it loads loaded; false if something did not load.
    bool startAds() {
        // These flags are static and outlive a rig, while the library may call a benchmark
        // function several times; clearing them makes each start a fresh launch.
        AdsManager::IsInitialize = false;
        AdsManager::IsInitialize2 = false;
        AdsManager& ads = engine.world().create("AdsManager").addComponent<AdsManager>();
        frame();
        consent.completeInfoUpdate();
        consent.dismissForm();
        run(1.1);
        second->completeInit(InitializationStatus{});
        mediation.completeInit();
        run(20.0);
        mediation.completeInterstitialLoad(ads.InterstitialAdUnitId);
        mediation.completeInterstitialLoad(ads.InterstitialAdUnitId_2);
        second->completeInterstitialLoad(ads.admob_InterID);
        second->completeInterstitialLoad(ads.admob_InterID_2);
        // Reaches just the banners that exist by now, hence the 20 simulated seconds run first.
        for (const auto& banner : second->banners()) banner->loaded.fire();
        // Past the start-up watchdog's check.
        run(60.0);
        return ads.maxInterLoaded_1 && ads.maxInterLoaded_2 && ads.interstitialAdmob &&
               ads.interstitialAdmob_2 && ads.smallBannerViewAdmob && ads.largeBannerViewAdmob;
    }
};

void BM_IdleFrameWithoutAds(benchmark::State& state) {
    Rig rig;
    // Takes the baseline well past start-up too; startAds() covers about 81 simulated seconds.
    rig.run(70.0);
    for (auto _ : state) rig.frame();
}
BENCHMARK(BM_IdleFrameWithoutAds);

void BM_IdleFrameWithAdsManager(benchmark::State& state) {
    Rig rig;
    // No return is needed: after SkipWithError the loop below runs no iterations.
    if (!rig.startAds()) state.SkipWithError("the ads did not all load");
    for (auto _ : state) rig.frame();
}
BENCHMARK(BM_IdleFrameWithAdsManager);

}  // namespace
}  // namespace nm

BENCHMARK_MAIN();
