/*
 * Builds an engine around the ad manager in which no ad SDK answers until the test tells it to.
 * The constructor connects the scripted SDKs to the engine's services and then creates the
 * components; boot walks through the launch, and the remaining helpers complete loads, raise
 * events or count the calls the SDKs have recorded. Time moves only through run and frames. The
 * SDKs, clock and store are members that the engine points to, so they have to outlive it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/AdsManager.h"
#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/ScriptedConsentSdk.h"
#include "ads/sdk/ScriptedMediationSdk.h"
#include "ads/sdk/ScriptedSecondNetworkSdk.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MemoryPrefStore.h"
#include "platform/services/RecordingAnalytics.h"
#include "profile/PrefKeys.h"
#include "profile/Scene.h"
#include "scenes/AdsManagerPanels.h"
#include "telemetry/RemoteConfigManager.h"
#include "telemetry/VersionCode.h"

namespace nm::test {

// The ad manager with its panels, the catalogue and the configuration, on the scripted SDKs and a
// manual clock. `boot` takes it through consent and both initialisations, as at launch; the
// helpers then complete loads and raise the SDK events a test needs.
class AdsTest : public ::testing::Test {
  protected:
    // Unlike the five ids further down, these three are not written into the configuration by the
    // constructor. The load helpers and shownOn match on the exact text, so they must equal the
    // ids the manager uses.
    static constexpr std::string_view kSlot1 = "00000000000000a1";
    static constexpr std::string_view kSlot2 = "00000000000000a2";
    static constexpr std::string_view kRewarded = "00000000000000a5";
    static constexpr std::string_view kAdmob1 = "ca-app-pub-0000000000000001/0000000001";
    static constexpr std::string_view kAdmob2 = "ca-app-pub-0000000000000001/0000000002";
    static constexpr std::string_view kAppOpen = "ca-app-pub-0000000000000001/0000000003";
    static constexpr std::string_view kMrec = "ca-app-pub-0000000000000001/0000000004";
    static constexpr std::string_view kBanner = "ca-app-pub-0000000000000001/0000000005";

    AdsTest() {
        // The flags are static and survive from one test to the next in the same process, so they
        // are reset before any component exists.
        resetStatics();
        // Needs the engine's main thread, which exists only once all members are initialised;
        // hence the optional that is filled here.
        second.emplace(engine->mainThread());
        networks = {&consent, &mediation, &*second};
        engine->services().ads = &networks;
        engine->services().analytics = &analytics;
        engine->services().progression = &analytics;
        // The scenes are empty: a test can follow changes of scene by index without building any
        // content.
        for (int index : {Scene::MainMenu, Scene::Loading, Scene::Gameplay}) {
            engine->scenes().registerScene(index, "Scene" + std::to_string(index), [](Engine&) {});
        }

        World& world = engine->world();
        world.beginBuild();
        GameObject& catalogueObject = world.create("VersionCode");
        // Keeps the object through scene loads, so the catalogue pointer stays valid when a test
        // changes scene.
        catalogueObject.setSurvivesLoads(true);
        catalogue = &catalogueObject.addComponent<VersionCode>();
        config = &world.create("RemoteConfigManager").addComponent<RemoteConfigManager>();
        ads = &world.create("AdsManager").addComponent<AdsManager>();
        buildAdsManagerPanels(world, *ads);
        world.endBuild();

        // Set before the first frame, so code that runs in the frames sees the test ids.
        config->admobInter1 = std::string(kAdmob1);
        config->admobInter2 = std::string(kAdmob2);
        config->admobOpen = std::string(kAppOpen);
        config->admobMrec = std::string(kMrec);
        config->admobBanner = std::string(kBanner);
    }

    ~AdsTest() override {
        // The components go before the SDKs they are registered with.
        engine.reset();
        // Done after the engine is gone, so nothing its components do to the flags while being
        // destroyed reaches the next test.
        resetStatics();
    }

    static void resetStatics() {
        AdsManager::IsInitialize = false;
        AdsManager::IsInitialize2 = false;
        AdsManager::isConnectedToInternet = false;
        AdsManager::rewardType = 0;
    }

    void run(double seconds) { advance(*engine, clock, seconds); }
    // Advances the clock before each frame, so every frame sees a sixtieth of a second gone by.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(1.0 / 60);
            engine->frame();
        }
    }

    // Consent without a form, both SDKs initialised, and long enough for every first load to be
    // requested; nothing has loaded yet.
    void boot() {
        // One frame lets the new components start before consent is answered. The order from here
        // on is consent, then mediation, then the second network.
        frames(1);
        consent.completeInfoUpdate();
        consent.dismissForm();
        run(1.1);
        mediation.completeInit();
        second->completeInit(InitializationStatus{});
        run(11.0);
    }

    // Slot 1 is the first unit and any other number means the second. Unlike the second-network
    // helpers, this runs no frame afterwards.
    void loadSlot(int slot) {
        mediation.completeInterstitialLoad(std::string(slot == 1 ? kSlot1 : kSlot2));
    }
    std::shared_ptr<ScriptedFullScreenAd> loadAdmob(int index) {
        auto ad = second->completeInterstitialLoad(std::string(index == 1 ? kAdmob1 : kAdmob2));
        // Gives the main loop a turn, so work the completion left for it is done before the test
        // looks.
        frames(1);
        return ad;
    }
    std::shared_ptr<ScriptedFullScreenAd> loadAppOpen() {
        auto ad = second->completeAppOpenLoad(std::string(kAppOpen));
        frames(1);
        return ad;
    }
    void loadRewarded() { mediation.completeRewardedLoad(std::string(kRewarded)); }
    // Raises the hidden event directly; it does not check that the slot was showing.
    void closeSlot(int slot) {
        const std::string unit(slot == 1 ? kSlot1 : kSlot2);
        mediation.interstitialHidden.fire(unit, ScriptedMediationSdk::interstitialInfo(unit));
    }

    // A catalogue step's lifetime count, as stored.
    int steps(std::string_view key) const { return store.getInt(key, 0); }
    int mediationCalls(std::string_view name) const { return mediation.calls.count(name); }
    int secondCalls(std::string_view name) const { return second->calls.count(name); }
    // Counts show requests for the unit, interstitial and rewarded alike, whether or not they
    // succeeded.
    int shownOn(std::string_view unit) const {
        int shown = 0;
        for (const auto& call : mediation.calls.all()) {
            if ((call.name == "showInterstitial" || call.name == "showRewardedAd") &&
                call.detail("unit") == unit) {
                ++shown;
            }
        }
        return shown;
    }
    // False both for an object that does not exist and for one that it or a parent has switched
    // off.
    bool active(std::string_view name) const {
        GameObject* object = engine->world().find(name);
        return object && object->activeInHierarchy();
    }
    int scene() const { return engine->scenes().activeSceneIndex(); }

    LogCapture log;
    ManualClock clock;
    MemoryPrefStore store;
    ScriptedConsentSdk consent;
    ScriptedMediationSdk mediation;
    RecordingAnalytics analytics;
    std::optional<ScriptedSecondNetworkSdk> second;
    AdNetworks networks;
    // Declared after the clock and store because members are initialised in order and the engine
    // takes both.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock, store);

    // Owned by the world, so these must not be used after the engine has been reset.
    VersionCode* catalogue = nullptr;
    RemoteConfigManager* config = nullptr;
    AdsManager* ads = nullptr;
};

}  // namespace nm::test
