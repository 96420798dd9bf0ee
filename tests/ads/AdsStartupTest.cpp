/*
 * Follows the ad manager from its first frame to its teardown: device tuning, the consent round,
 * the initialisation of both networks, the staggered first loads and the watchdog that steps in
 * when consent leads nowhere. The usual path is create(), completeInfoUpdate(), dismissForm() and
 * then runReal(1.1), because the initialisation follows the consent answer by about a second.
 * Consent and initialisation each stop the game clock for at most five real seconds, so tests tell
 * real time from game time. IsInitialize stands for the second network and IsInitialize2 for the
 * mediation; both are static and stay readable once the manager is gone.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ads/AdsFixture.h"
#include "platform/Debug.h"
#include "profile/PrefKeys.h"

namespace nm {
namespace {

using test::AdsTest;

TEST_F(AdsTest, StartTunesTheDeviceByItsMemory) {
    struct Case {
        int memoryMB;
        bool lowRam;
        float appOpen, inter, universal;
        int quality;
    };
    // The two cases sit on either side of the limit: 2048 MB still counts as low memory, 2049 MB
    // does not.
    for (const Case c : {Case{2048, true, 2, 8, 5, 0}, Case{2049, false, 1, 4, 1, 2}}) {
        engine.device().facts().systemMemoryMB = c.memoryMB;
        // Start from a non-zero quality, so that the low-memory case shows it lowered to 0 and the
        // other shows it left alone.
        engine.device().facts().qualityLevel = 2;
        AdsManager& manager = engine.world().create("Probe").addComponent<AdsManager>();
        frames(1);
        EXPECT_EQ(manager.isLowRamDevice, c.lowRam) << c.memoryMB;
        EXPECT_EQ(manager.appOpenDelayLowEnd, c.appOpen);
        EXPECT_EQ(manager.interDelayLowEnd, c.inter);
        EXPECT_EQ(manager.universalAdDelay, c.universal);
        EXPECT_EQ(engine.device().facts().qualityLevel, c.quality);
        EXPECT_TRUE(engine.device().facts().screenNeverSleeps);
        EXPECT_EQ(engine.device().facts().targetFrameRate, 60);
        EXPECT_EQ(engine.device().facts().vSyncCount, 0);
        // Remove the probe and let a frame pass before the next case, or the next manager would be
        // a duplicate and destroy its own object.
        engine.world().destroy(manager.gameObject());
        frames(1);
    }
}

TEST_F(AdsTest, ASecondAdManagerDestroysItsOwnObject) {
    AdsManager& first = create();
    // A changed field marks the first manager, so the checks also show that it kept its state.
    first.isTutorial = true;
    GameObject& copy = engine.world().create("AdsManager");
    copy.addComponent<AdsManager>();
    frames(1);
    EXPECT_EQ(AdsManager::Instance.get(), &first);
    EXPECT_TRUE(first.isTutorial);
    EXPECT_EQ(engine.world().findAll("AdsManager").size(), 1u);
    // The copy asked for no consent of its own.
    EXPECT_EQ(consent.calls.count("requestConsentInfoUpdate"), 1);
}

TEST_F(AdsTest, OnlineStartAsksForConsentAndThenInitialisesBothNetworks) {
    create();
    // Creating the manager online is enough to ask for consent; initialise() then answers and
    // carries on from there.
    EXPECT_EQ(consent.pendingInfoUpdates(), 1u);
    initialise();
    EXPECT_TRUE(mediation.hasUserConsent());
    EXPECT_TRUE(AdsManager::IsInitialize);
    EXPECT_TRUE(AdsManager::IsInitialize2);
    EXPECT_EQ(stored(PrefKeys::PLAY_COUNT_PP), 1);
    EXPECT_EQ(ads->InterstitialAdUnitId, kSlot1);
    EXPECT_EQ(ads->admob_BannerID, kBanner);
    EXPECT_EQ(timeScale(), 1.0);
    EXPECT_EQ(second->appStateChanged.size(), 1u);
}

TEST_F(AdsTest, AnAvailableConsentFormHoldsTheGameClockUntilDismissed) {
    create();
    consent.formAvailable = true;
    ASSERT_TRUE(consent.completeInfoUpdate());
    // Real time runs on during the hold while game time must stay exactly here. The 3 s wait stays
    // below the 5 s fail-safe.
    const double held = gameTime();
    runReal(3.0);
    EXPECT_EQ(timeScale(), 0.0);
    EXPECT_EQ(gameTime(), held);
    ASSERT_TRUE(consent.dismissForm());
    EXPECT_EQ(timeScale(), 1.0);
    // The initialisation holds the clock in its turn; the form's fail-safe, which would have
    // fired 5 s after the form came up, is gone and does not cut that hold short.
    runReal(1.1);
    EXPECT_EQ(timeScale(), 0.0);
    // The form came up 3.0 + 1.1 + 1.5 = 5.6 s ago, past its 5 s limit, while the initialisation's
    // own hold is only about 1.6 s old.
    runReal(1.5);
    EXPECT_EQ(timeScale(), 0.0);
}

TEST_F(AdsTest, AConsentFormLeftOpenReleasesTheClockAfterFiveRealSeconds) {
    create();
    consent.formAvailable = true;
    ASSERT_TRUE(consent.completeInfoUpdate());
    runReal(4.9);
    EXPECT_EQ(timeScale(), 0.0);
    // Brings the total to 5.1 s, just past the limit that 4.9 s had not reached.
    runReal(0.2);
    EXPECT_EQ(timeScale(), 1.0);
    // The form is still up and its answer still leads to the initialisation.
    EXPECT_EQ(mediation.calls.count("initialize"), 0);
    ASSERT_TRUE(consent.dismissForm());
    runReal(1.1);
    EXPECT_EQ(mediation.calls.count("initialize"), 1);
}

TEST_F(AdsTest, ConsentErrorsAreLoggedAndTheInitialisationGoesAhead) {
    create();
    LogCapture log;
    ASSERT_TRUE(consent.completeInfoUpdate(AdError{1, "offline"}));
    EXPECT_TRUE(log.contains("Consent update error: offline"));
    // A failed update skips the form, so nothing is left to dismiss and the initialisation is
    // already on its way.
    EXPECT_EQ(consent.pendingForms(), 0u);
    runReal(1.1);
    EXPECT_EQ(mediation.calls.count("initialize"), 1);
}

TEST_F(AdsTest, AFormErrorStillInitialisesButARefusalDoesNot) {
    {
        create();
        LogCapture log;
        ASSERT_TRUE(consent.completeInfoUpdate());
        ASSERT_TRUE(consent.dismissForm(AdError{2, "broken form"}));
        EXPECT_TRUE(log.contains("Consent form error: broken form"));
        runReal(1.1);
        EXPECT_EQ(mediation.calls.count("initialize"), 1);
    }
    // Starts a second consent round, this time to be refused.
    ads->RetryAdInitialization();
    consent.adsAllowed = false;
    LogCapture log;
    ASSERT_TRUE(consent.completeInfoUpdate());
    ASSERT_TRUE(consent.dismissForm());
    EXPECT_TRUE(log.contains("Consent completed but CanRequestAds = false"));
    runReal(2.0);
    // The play count is checked because it rises with each initialisation, even one that finds
    // both networks already started.
    EXPECT_EQ(stored(PrefKeys::PLAY_COUNT_PP), 1) << "no second initialisation";
}

TEST_F(AdsTest, RefusedConsentIsInitialisedByTheWatchdogAfterAMinute) {
    create();
    consent.adsAllowed = false;
    ASSERT_TRUE(consent.completeInfoUpdate());
    ASSERT_TRUE(consent.dismissForm());
    // The refusal itself starts nothing. The watchdog's check falls between 59 s and 61.5 s, and
    // it initialises without asking for consent again.
    runReal(59.0);
    EXPECT_EQ(mediation.calls.count("initialize"), 0);
    runReal(2.5);
    EXPECT_EQ(mediation.calls.count("initialize"), 1);
    EXPECT_EQ(VersionCode::instance.get()->_CurrentVersionCode, 6.0f) << "from versionNumber";
}

TEST_F(AdsTest, AnOfflineStartInitialisesAtTheWatchdogsCheckWithoutConsent) {
    // Must be set before the manager starts, since that is when it decides whether to ask for
    // consent.
    engine.device().facts().internetReachable = false;
    create();
    EXPECT_EQ(consent.calls.count("requestConsentInfoUpdate"), 0);
    runReal(61.0);
    EXPECT_EQ(second->calls.count("initialize"), 0) << "still offline at the first check";
    engine.device().facts().internetReachable = true;
    // The checks come at about 60 s and 90 s. This wait ends at 89 s and the next at 91.5 s, so
    // the start belongs to the second check and not to the connection's return.
    runReal(28.0);
    EXPECT_EQ(second->calls.count("initialize"), 0) << "the next check is 30 s after the first";
    runReal(2.5);
    EXPECT_EQ(second->calls.count("initialize"), 1);
    EXPECT_EQ(mediation.calls.count("initialize"), 1);
    EXPECT_EQ(consent.calls.count("requestConsentInfoUpdate"), 0);
    completeInits();
    // Long enough for several more 30 s checks, none of which may initialise again.
    runReal(120.0);
    EXPECT_EQ(mediation.calls.count("initialize"), 1) << "the watchdog retries once only";
}

TEST_F(AdsTest, AdsRemovedStillInitialisesButSchedulesNoInterstitialBannerOrAppOpen) {
    // Stored before the initialisation, which decides from it which loads to schedule. Rewarded
    // ads are still scheduled.
    store.setInt(PrefKeys::ADSUNLOCK_PP, 1);
    initialise();
    EXPECT_TRUE(AdsManager::IsInitialize);
    EXPECT_TRUE(AdsManager::IsInitialize2);
    for (const char* call :
         {"loadInter_Admob", "loadInter_Admob_2", "RequestBanner_Admob", "RequestLargeBanner_Admob",
          "LoadAppOpenAd", "InitializeInterstitialAds_Max", "InitializeInterstitialAds_Max_2"}) {
        EXPECT_FALSE(ads->isInvoking(call)) << call;
    }
    EXPECT_TRUE(ads->isInvoking("RequestRewardedAds_Max"));
    // Outlasts the latest first load, due at 18 s in a normal start, so the zero counts are not
    // merely early.
    runReal(30.0);
    EXPECT_EQ(mediation.calls.count("loadInterstitial"), 0);
    EXPECT_EQ(second->calls.count("loadInterstitial"), 0);
    EXPECT_EQ(second->calls.count("createBannerView"), 0);
}

TEST_F(AdsTest, InitialisationSchedulesTheStaggeredLoads) {
    initialise();
    // One scheduled call, the game seconds after initialisation at which it is due, and when it
    // was seen to run. A negative ranAt means that it is still pending.
    struct Expected {
        const char* call;
        double at;
        double ranAt = -1.0;
    };
    Expected expected[] = {{"InitializeInterstitialAds_Max", 4},
                           {"InitializeInterstitialAds_Max_2", 8},
                           {"loadInter_Admob", 6},
                           {"loadInter_Admob_2", 10},
                           {"RequestLargeBanner_Admob", 10},
                           {"RequestRewardedAds_Max", 10},
                           {"RequestBanner_Admob", 18}};
    const double start = gameTime();
    // Two seconds more than the latest call needs.
    while (gameTime() - start < 20.0) {
        frames(1);
        for (Expected& e : expected) {
            // A call that stops being pending is taken as run in this frame. One that was never
            // scheduled gets a time near 0 and fails the comparison below.
            if (e.ranAt < 0 && !ads->isInvoking(e.call)) e.ranAt = gameTime() - start;
        }
    }
    for (const Expected& e : expected) EXPECT_NEAR(e.ranAt, e.at, 2 * kFrame) << e.call;
    // The times only show that the calls left the queue; these counts show that each one made
    // exactly one request.
    EXPECT_EQ(mediationLoads(kSlot1), 1);
    EXPECT_EQ(mediationLoads(kSlot2), 1);
    EXPECT_EQ(calls(second->calls, "loadInterstitial", kAdmobInter1), 1);
    EXPECT_EQ(calls(second->calls, "createBannerView", kMrec), 1);
    EXPECT_EQ(calls(second->calls, "createBannerView", kBanner), 1);
}

// Offline when the first loads come due: each is tried again, so every slot loads once the
// connection is back instead of never for the rest of the run.
TEST_F(AdsTest, FirstLoadsDueOfflineAreMadeOnceTheNetworkIsBack) {
    initialise();
    engine.device().facts().internetReachable = false;
    // Every first load has come due by now, and no request may have reached the mediation.
    runReal(60.0);
    const std::string rewarded = ads->RewardedAdUnitId;
    EXPECT_EQ(mediationLoads(kSlot1) + mediationLoads(kSlot2), 0);
    EXPECT_EQ(calls(mediation.calls, "loadRewardedAd", rewarded), 0);
    engine.device().facts().internetReachable = true;
    // Ten seconds online are enough for each retry to come round. A count of exactly 1 also shows
    // that the attempts made offline did not pile up.
    runReal(10.0);
    EXPECT_EQ(mediationLoads(kSlot1), 1);
    EXPECT_EQ(mediationLoads(kSlot2), 1);
    EXPECT_EQ(calls(mediation.calls, "loadRewardedAd", rewarded), 1);
}

TEST_F(AdsTest, WithoutEitherNetworkSwitchNothingOfTheMediationLoads) {
    create();
    // Changed before initialise(), which schedules the loads by these switches. The mediation
    // itself still initialises; only its loads are left out.
    config->interNetwork = "0";
    config->rewardNetwork = "2";
    initialise();
    EXPECT_TRUE(AdsManager::IsInitialize2);
    EXPECT_FALSE(ads->isInvoking("InitializeInterstitialAds_Max"));
    EXPECT_FALSE(ads->isInvoking("RequestRewardedAds_Max"));
}

TEST_F(AdsTest, TheInitialisationHoldsTheClockUntilTheMediationReportsOrFiveSeconds) {
    create();
    ASSERT_TRUE(consent.completeInfoUpdate());
    ASSERT_TRUE(consent.dismissForm());
    runReal(1.1);
    EXPECT_EQ(timeScale(), 0.0);
    // The hold begins about 1 s after the dismissal and lasts 5 s, so it is still on at 5.9 s and
    // over at 6.1 s.
    runReal(4.8);
    EXPECT_EQ(timeScale(), 0.0);
    runReal(0.2);
    EXPECT_EQ(timeScale(), 1.0) << "the SDK never answered";
    EXPECT_TRUE(ads->maxInitStarted);

    // A retry while both are up still counts a play and holds the clock for 5 s.
    completeInits();
    ads->RetryAdInitialization();
    ASSERT_TRUE(consent.completeInfoUpdate());
    ASSERT_TRUE(consent.dismissForm());
    runReal(1.1);
    EXPECT_EQ(stored(PrefKeys::PLAY_COUNT_PP), 2);
    EXPECT_EQ(timeScale(), 0.0);
    // Neither SDK is initialised twice: the retry finds both already up, yet still counts a play
    // and holds the clock.
    EXPECT_EQ(mediation.calls.count("initialize"), 1);
    EXPECT_EQ(second->calls.count("initialize"), 1);
    runReal(5.0);
    EXPECT_EQ(timeScale(), 1.0);
}

TEST_F(AdsTest, ASecondNetworkInitialisationWithoutStatusMayBeTriedAgain) {
    create();
    ASSERT_TRUE(consent.completeInfoUpdate());
    ASSERT_TRUE(consent.dismissForm());
    runReal(1.1);
    // An answer without a status counts as a failure. It clears the started flag, which is what
    // lets the next InitializeAd() call the SDK again.
    ASSERT_TRUE(second->completeInit(std::nullopt));
    frames(1);
    EXPECT_FALSE(AdsManager::IsInitialize);
    EXPECT_FALSE(ads->admobInitStarted);
    ads->InitializeAd();
    EXPECT_EQ(second->calls.count("initialize"), 2);
    EXPECT_EQ(second->appStateChanged.size(), 1u) << "the listener is registered once";
}

TEST_F(AdsTest, AdapterStatesAreLogged) {
    create();
    ASSERT_TRUE(consent.completeInfoUpdate());
    ASSERT_TRUE(consent.dismissForm());
    runReal(1.1);
    LogCapture log;
    // The answer only queues work, so the flag and both log lines have to wait for the frame
    // below.
    ASSERT_TRUE(second->completeInit(
        InitializationStatus{{{"Alpha", AdapterState::Ready}, {"Beta", AdapterState::NotReady}}}));
    EXPECT_FALSE(AdsManager::IsInitialize) << "handed to the main thread first";
    frames(1);
    EXPECT_TRUE(log.contains("Adapter: Alpha is initialized."));
    EXPECT_TRUE(log.contains("Adapter: Beta not ready."));
}

TEST_F(AdsTest, TestModeUsesThePublicTestIdsOfTheSecondNetworkOnly) {
    create();
    // Has to be set before the initialisation, which picks the unit ids. The mediation keeps its
    // configured id even in test mode.
    ads->isTestAds = true;
    initialise();
    EXPECT_EQ(ads->admob_LargeBannerID, "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(ads->admob_AppOpenID, "ca-app-pub-3940256099942544/9257395921");
    EXPECT_EQ(ads->admob_BannerID, "ca-app-pub-3940256099942544/9214589741");
    EXPECT_EQ(ads->admob_InterID, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(ads->admob_InterID_2, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(ads->InterstitialAdUnitId, kSlot1);
}

TEST_F(AdsTest, TheVersionCodeIsParsedWithItsFallback) {
    // A configured version text and the code expected from it. Spaces around the number and a plus
    // sign are accepted; empty text, fractions, letters and numbers too large for an int give 10.
    struct Case {
        const char* text;
        float code;
    };
    create();
    for (const Case c : {Case{"7", 7}, Case{" +8 ", 8}, Case{"", 10}, Case{"6.5", 10},
                         Case{"x", 10}, Case{"99999999999", 10}}) {
        config->versionNumber = c.text;
        // Called directly because each call parses the text anew, with no consent round needed
        // between cases.
        ads->InitializeAd();
        EXPECT_EQ(VersionCode::instance.get()->_CurrentVersionCode, c.code) << c.text;
    }
}

TEST_F(AdsTest, AfterQuittingNoCallbackChangesAnything) {
    create();
    ASSERT_TRUE(consent.completeInfoUpdate());
    ASSERT_TRUE(consent.dismissForm());
    runReal(1.1);
    engine.requestQuit();
    EXPECT_TRUE(ads->isQuitting);
    EXPECT_EQ(second->appStateChanged.size(), 0u);
    // One answer comes from another thread and the other from the main thread, to cover both ways
    // in. The join makes sure the first is queued before the frames run.
    std::thread sdkThread([this] { second->completeInit(InitializationStatus{}); });
    sdkThread.join();
    mediation.completeInit();
    frames(2);
    EXPECT_FALSE(AdsManager::IsInitialize);
    EXPECT_FALSE(AdsManager::IsInitialize2);
    // Quitting freezes the state as it was, so the mediation still counts as started though its
    // answer was ignored.
    EXPECT_TRUE(ads->maxInitStarted);
}

TEST_F(AdsTest, CallbacksArrivingAfterTheManagerIsGoneAreDropped) {
    create();
    ASSERT_TRUE(consent.completeInfoUpdate());
    ASSERT_TRUE(consent.dismissForm());
    runReal(1.1);
    engine.world().destroy(ads->gameObject());
    // The destruction takes effect in this frame. From here on the checks use only statics and the
    // scripted SDKs, not the manager.
    frames(1);
    EXPECT_FALSE(AdsManager::Instance);
    second->completeInit(InitializationStatus{});
    mediation.completeInit();
    frames(2);
    EXPECT_FALSE(AdsManager::IsInitialize);
    EXPECT_FALSE(AdsManager::IsInitialize2);
    // The manager has also taken its handler off the mediation's event, so nothing is left there
    // to call into a destroyed object.
    EXPECT_EQ(mediation.sdkInitialized.size(), 0u);
}

TEST_F(AdsTest, DebuggerAndPrivacyPolicy) {
    create();
    std::string opened;
    // Replaces the real link opener with one that records the address and reports success, so
    // nothing is opened.
    engine.device().setLinkOpener([&opened](const std::string& url) {
        opened = url;
        return true;
    });
    ads->privacy_Policy = "https://example.com/privacy";
    ads->privacyPolicy();
    EXPECT_EQ(opened, "https://example.com/privacy");
    ads->testDebugger();
    EXPECT_EQ(mediation.calls.count("showMediationDebugger"), 1);
}

}  // namespace
}  // namespace nm
