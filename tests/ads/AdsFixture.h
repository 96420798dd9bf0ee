#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "ads/AdsManager.h"
#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/ScriptedConsentSdk.h"
#include "ads/sdk/ScriptedMediationSdk.h"
#include "ads/sdk/ScriptedSecondNetworkSdk.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MemoryPrefStore.h"
#include "platform/services/RecordingAnalytics.h"
#include "telemetry/RemoteConfigManager.h"
#include "telemetry/VersionCode.h"

namespace nm::test {

// The app-wide objects of the splash scene on a manual clock, with scripted ad SDKs that answer
// only when a test says so.
class AdsTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60;
    static inline const std::string kSlot1 = "max-inter-1";
    static inline const std::string kSlot2 = "max-inter-2";
    static inline const std::string kAdmobInter1 = "admob-inter-1";
    static inline const std::string kAdmobInter2 = "admob-inter-2";
    static inline const std::string kBanner = "admob-banner";
    static inline const std::string kMrec = "admob-mrec";

    AdsTest() {
        // The manager's flags are static: they outlive one test's engine.
        AdsManager::IsInitialize = false;
        AdsManager::IsInitialize2 = false;
        AdsManager::isConnectedToInternet = false;
        AdsManager::rewardType = 0;
        second = std::make_unique<ScriptedSecondNetworkSdk>(engine.mainThread());
        sdks = {&consent, &mediation, second.get()};
        engine.services().ads = &sdks;
        engine.services().progression = &analytics;
    }

    // Creates the objects as the splash scene does and runs the frame that starts them.
    AdsManager& create() {
        World& world = engine.world();
        ads = &world.create("AdsManager").addComponent<AdsManager>();
        config = &world.create("RemoteConfigManager").addComponent<RemoteConfigManager>();
        config->maxInter1 = kSlot1;
        config->maxInter2 = kSlot2;
        config->admobInter1 = kAdmobInter1;
        config->admobInter2 = kAdmobInter2;
        config->admobBanner = kBanner;
        config->admobMrec = kMrec;
        GameObject& catalogue = world.create("VersionCode");
        catalogue.setSurvivesLoads(true);
        catalogue.addComponent<VersionCode>();
        frames(1);
        return *ads;
    }

    // Consent without a form, then both SDKs report ready.
    void initialise() {
        if (!ads) create();
        ASSERT_TRUE(consent.completeInfoUpdate());
        ASSERT_TRUE(consent.dismissForm());
        runReal(ads->universalAdDelay + kFrame);
        completeInits();
    }

    void completeInits() {
        ASSERT_TRUE(second->completeInit(InitializationStatus{{{"Adapter", AdapterState::Ready}}}));
        mediation.completeInit();
        frames(1);
    }

    // Real time: the game clock may stand meanwhile.
    void runReal(double seconds) { advance(engine, clock, seconds); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(kFrame);
            engine.frame();
        }
    }
    double gameTime() { return engine.time().gameTime; }
    double timeScale() { return engine.time().timeScale; }

    int calls(const AdSdkCallLog& log, std::string_view name, std::string_view unit) const {
        int n = 0;
        for (const AdSdkRecord& record : log.all()) {
            n += record.name == name && record.detail("unit") == unit;
        }
        return n;
    }
    int mediationLoads(std::string_view unit) const {
        return calls(mediation.calls, "loadInterstitial", unit);
    }
    // Game seconds until the next mediation load of `unit`, or -1 within `limit`.
    double untilNextLoad(std::string_view unit, double limit = 200.0) {
        const int before = mediationLoads(unit);
        const double from = gameTime();
        while (gameTime() - from < limit) {
            frames(1);
            if (mediationLoads(unit) > before) return gameTime() - from;
        }
        return -1.0;
    }
    // Advances to the first mediation load of a slot after initialisation.
    void reachFirstLoads() {
        while (mediationLoads(kSlot2) == 0) frames(1);
    }
    int stored(std::string_view key) const { return store.getInt(key, 0); }

    ManualClock clock;
    MemoryPrefStore store;
    RecordingAnalytics analytics;
    ScriptedConsentSdk consent;
    ScriptedMediationSdk mediation;
    // Outlive the engine: the ad manager lets go of their events when it goes.
    std::unique_ptr<ScriptedSecondNetworkSdk> second;
    AdNetworks sdks;
    Engine engine{clock, store};
    AdsManager* ads = nullptr;
    RemoteConfigManager* config = nullptr;
};

}  // namespace nm::test
