// What a placement request costs when it shows nothing: stopped by a gate of the policy, or
// let through with no interstitial ready. The ad manager runs on the scripted SDKs, initialised
// as at launch, with the default remote configuration.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "ads/AdsManager.h"
#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/ScriptedConsentSdk.h"
#include "ads/sdk/ScriptedMediationSdk.h"
#include "ads/sdk/ScriptedSecondNetworkSdk.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"
#include "profile/Scene.h"
#include "telemetry/RemoteConfigManager.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

struct Rig {
    ManualClock clock;
    MemoryPrefStore store;
    ScriptedConsentSdk consent;
    ScriptedMediationSdk mediation;
    std::optional<ScriptedSecondNetworkSdk> second;
    AdNetworks networks;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock, store);
    RemoteConfigManager* config = nullptr;
    AdsManager* ads = nullptr;

    Rig() {
        AdsManager::IsInitialize = false;
        AdsManager::IsInitialize2 = false;
        second.emplace(engine->mainThread());
        networks = {&consent, &mediation, &*second};
        engine->services().ads = &networks;
        engine->scenes().registerScene(Scene::Gameplay, "Gameplay", [](Engine&) {});
        World& world = engine->world();
        GameObject& catalogue = world.create("VersionCode");
        catalogue.setSurvivesLoads(true);
        catalogue.addComponent<VersionCode>();
        config = &world.create("RemoteConfigManager").addComponent<RemoteConfigManager>();
        ads = &world.create("AdsManager").addComponent<AdsManager>();
        frame();
        consent.completeInfoUpdate();
        consent.dismissForm();
        advance(*engine, clock, 1.1);
        mediation.completeInit();
        second->completeInit(InitializationStatus{});
        advance(*engine, clock, 11.0);
    }
    ~Rig() {
        engine.reset();
        AdsManager::IsInitialize = false;
        AdsManager::IsInitialize2 = false;
    }
    void frame() {
        clock.advance(1.0 / 60);
        engine->frame();
    }
};

// A menu placement that "maxAdmobAd" "0" gives no interstitial.
void BM_MenuPlacementOffByConfiguration(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) rig.ads->showInterstitialAd(1, 1);
}
BENCHMARK(BM_MenuPlacementOffByConfiguration);

// A lose request below the "WinLose" level: the banners are hidden, nothing else.
void BM_LoseBelowTheWinLoseLevel(benchmark::State& state) {
    Rig rig;
    rig.config->WinLose = "5";
    for (auto _ : state) rig.ads->showInterstitialAd(2, 1);
}
BENCHMARK(BM_LoseBelowTheWinLoseLevel);

// A back button while cool-down 1 runs: the timed routine starts, reports and restores the
// small banner.
void BM_BackButtonDuringTheCoolDown(benchmark::State& state) {
    Rig rig;
    rig.ads->showTime = 60.0f;
    for (auto _ : state) rig.ads->showInterstitialAd_WithTimer(1);
}
BENCHMARK(BM_BackButtonDuringTheCoolDown);

// A win request that passes every gate with no interstitial loaded: the show routine reports
// three steps, asks the second network again and restores the banners.
void BM_WinWithNothingReady(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) rig.ads->showInterstitialAd(2, 1);
}
BENCHMARK(BM_WinWithNothingReady);

// A frame of play with the automatic ad's countdown running but not yet visible.
void BM_PlayFrameWithTheCountdown(benchmark::State& state) {
    Rig rig;
    rig.engine->scenes().loadScene(Scene::Gameplay);
    rig.frame();
    rig.config->autoad = "1000000";
    rig.ads->setTimeGameplay();
    for (auto _ : state) rig.frame();
}
BENCHMARK(BM_PlayFrameWithTheCountdown);

}  // namespace
}  // namespace nm

BENCHMARK_MAIN();
