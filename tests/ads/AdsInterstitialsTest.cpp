/*
 * Drives the ad manager's two mediation interstitial slots and its two second-network
 * interstitials with scripted SDK answers, then checks flags, stored counters and the time to the
 * next request. The fixture starts each test with both mediation requests unanswered, so a test
 * can fail, complete or outwait them directly. Mediation events act at once, while second-network
 * events wait for the next frame, so those tests run frames(1) before looking. Delays get a small
 * tolerance because timed calls run on frame boundaries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "ads/AdsFixture.h"
#include "platform/Debug.h"
#include "profile/PrefKeys.h"

namespace nm {
namespace {

class Interstitials : public test::AdsTest {
  protected:
    // On return both slots are requesting with a failure count of 0, which the tests below take as
    // their starting point.
    Interstitials() {
        initialise();
        reachFirstLoads();
    }

    // The fields of one mediation slot.
    struct Slot {
        // Held by reference, so the unit id must outlive the table.
        const std::string& unit;
        // Pointers to members let one loop check either slot, as in ads->*slot.loaded.
        bool AdsManager::*loaded;
        bool AdsManager::*requesting;
        int AdsManager::*failures;
        std::string_view watchdogStep;
        // Seconds from the watchdog giving up to the replacement request.
        double reloadAfterWatchdog;
    };
    // Slot 1 must stay first: the watchdog test walks the table in order of expiry.
    static inline const Slot kSlots[] = {
        {kSlot1, &AdsManager::maxInterLoaded_1, &AdsManager::InterstitalRequest_Insession,
         &AdsManager::retryAttempt, PrefKeys::INTER_REQUEST_LOAD_DELAY_PP, 1.0},
        {kSlot2, &AdsManager::maxInterLoaded_2, &AdsManager::InterstitalRequest_Insession_2,
         &AdsManager::retryAttempt_2, PrefKeys::INTER_REQUEST_LOAD_DELAY_2_PP, 2.0},
    };

    void fail(const std::string& unit) { mediation.failInterstitialLoad(unit); }
    // Fires the event directly, so no ad has to be loaded or shown first.
    void displayFailed(const std::string& unit) {
        mediation.interstitialDisplayFailed.fire(unit, AdError{5, "display"},
                                                 ScriptedMediationSdk::interstitialInfo(unit));
    }
    void hidden(const std::string& unit) {
        mediation.interstitialHidden.fire(unit, ScriptedMediationSdk::interstitialInfo(unit));
    }
};

TEST_F(Interstitials, FailedLoadsBackOffTo64SecondsAndOneLoadResetsTheDelay) {
    for (const Slot& slot : kSlots) {
        std::vector<double> delays;
        for (int i = 0; i < 8; ++i) {
            fail(slot.unit);
            EXPECT_FALSE(ads->*slot.requesting);
            // Runs the game until the retry goes out, which leaves a request open for the next
            // round to fail.
            delays.push_back(untilNextLoad(slot.unit));
            EXPECT_TRUE(ads->*slot.requesting);
        }
        // Rounding removes the frame-sized error so the list can be compared exactly: failure n
        // waits 2^n seconds, capped at 64 from the sixth on.
        for (double& d : delays) d = std::round(d);
        EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 64, 64})) << slot.unit;

        mediation.completeInterstitialLoad(slot.unit);
        EXPECT_TRUE(ads->*slot.loaded);
        EXPECT_EQ(ads->*slot.failures, 0);
        // A display failure is the next failure: back to the first delay.
        displayFailed(slot.unit);
        EXPECT_FALSE(ads->*slot.loaded);
        EXPECT_NEAR(untilNextLoad(slot.unit), 2.0, 2 * kFrame);
    }
}

TEST_F(Interstitials, ADisplayFailureAfterTwoLoadFailuresWaitsEightSeconds) {
    // Load and display failures share one count: two failed loads make it 2, the display failure
    // makes it 3, and 2^3 gives the 8 s expected below.
    fail(kSlot1);
    untilNextLoad(kSlot1);
    fail(kSlot1);
    untilNextLoad(kSlot1);
    // Set both cool-down flags so that their clearing by the display failure is visible.
    ads->timer = true;
    ads->timer2 = true;
    displayFailed(kSlot1);
    EXPECT_FALSE(ads->timer);
    EXPECT_FALSE(ads->timer2);
    EXPECT_EQ(stored(PrefKeys::INTER_DISPLAY_FAILED_1_PP), 1);
    EXPECT_NEAR(untilNextLoad(kSlot1), 8.0, 2 * kFrame);
}

TEST_F(Interstitials, AnExpiredWatchdogReportsAndReloads) {
    // Slot 2's first load has just gone out, slot 1's 4 s ago, both with the configured 60 s.
    const double start = gameTime();
    const double expiresAt[] = {56.0, 60.0};
    // Slot 1 expires at 56 s and reloads at 57 s, still before slot 2 expires at 60 s, so one pass
    // can time both.
    for (size_t i = 0; i < 2; ++i) {
        const Slot& slot = kSlots[i];
        const int loads = mediationLoads(slot.unit);
        EXPECT_EQ(stored(slot.watchdogStep), 0);
        while (ads->*slot.requesting) frames(1);
        EXPECT_NEAR(gameTime() - start, expiresAt[i], 2 * kFrame) << slot.unit;
        EXPECT_EQ(stored(slot.watchdogStep), 1) << slot.unit;
        EXPECT_NEAR(untilNextLoad(slot.unit), slot.reloadAfterWatchdog, 2 * kFrame);
        EXPECT_EQ(mediationLoads(slot.unit), loads + 1);
    }
}

TEST_F(Interstitials, TheWatchdogLengthComesFromTheConfigurationWithA45SecondFallback) {
    config->loadTimer = "nonsense";
    // The running request keeps its configured 60 s. Failing it and waiting for the retry starts
    // one that reads the new setting.
    fail(kSlot1);
    untilNextLoad(kSlot1);
    // The two waits bracket the fallback: still requesting at 44.9 s, given up by 45.1 s.
    runReal(44.9);
    EXPECT_TRUE(ads->InterstitalRequest_Insession);
    runReal(0.2);
    EXPECT_FALSE(ads->InterstitalRequest_Insession);
}

TEST_F(Interstitials, ALateAnswerAfterTheWatchdogIsStillTakenAndTheReloadThenDoesNothing) {
    while (ads->InterstitalRequest_Insession) frames(1);
    // Taken after the expiry, when the reload is pending but has not yet been counted.
    const int requests = stored(PrefKeys::INTER_REQUEST_LOAD_PP);
    mediation.completeInterstitialLoad(kSlot1);
    EXPECT_TRUE(ads->maxInterLoaded_1);
    // Longer than slot 1's 1 s reload delay, so the pending call has run and found an ad already
    // loaded.
    runReal(3.0);
    EXPECT_FALSE(ads->isInvoking("LoadInterstitial_Max"));
    EXPECT_EQ(stored(PrefKeys::INTER_REQUEST_LOAD_PP), requests) << "a load while loaded";
    EXPECT_FALSE(ads->InterstitalRequest_Insession);
}

TEST_F(Interstitials, ALoadRequestWhileRequestingDoesNothing) {
    // The mediation SDK reporting ready again initialises the slots a second time.
    const int loads = mediationLoads(kSlot1);
    const int requests = stored(PrefKeys::INTER_REQUEST_LOAD_PP);
    mediation.completeInit();
    // With a 4 s delay this waits 8.5 s, past the repeated set-up of both slots at 4 s and 8 s.
    runReal(ads->interDelayLowEnd + 4.5);
    EXPECT_EQ(mediationLoads(kSlot1), loads);
    EXPECT_EQ(stored(PrefKeys::INTER_REQUEST_LOAD_PP), requests);
    EXPECT_EQ(mediation.interstitialLoaded.size(), 2u) << "one handler per slot";
}

TEST_F(Interstitials, EventsOfAnotherUnitChangeNothing) {
    const std::string other = "someone-else";
    mediation.interstitialLoaded.fire(other, ScriptedMediationSdk::interstitialInfo(other));
    mediation.interstitialLoadFailed.fire(other, AdError{});
    displayFailed(other);
    hidden(other);
    // Both first requests must still be open, with no failure counted against either slot.
    for (const Slot& slot : kSlots) {
        EXPECT_FALSE(ads->*slot.loaded);
        EXPECT_TRUE(ads->*slot.requesting);
        EXPECT_EQ(ads->*slot.failures, 0);
    }
    EXPECT_FALSE(ads->isInvoking("LoadInterstitial_Max"));
    EXPECT_FALSE(ads->isInvoking("LoadInterstitial_Max_2"));
    EXPECT_EQ(stored(PrefKeys::INTER_FAILED_PP), 0);
}

TEST_F(Interstitials, AClosedAdReloadsAfterTheShortDelayAndKeepsItsFailureCount) {
    fail(kSlot2);
    untilNextLoad(kSlot2);
    mediation.completeInterstitialLoad(kSlot2);
    EXPECT_EQ(stored(PrefKeys::INTER_LOADED_2_PP), 1);
    // The load has just zeroed the count, so a non-zero value is put back to show that closing an
    // ad does not touch it.
    ads->retryAttempt_2 = 3;
    hidden(kSlot2);
    EXPECT_EQ(stored(PrefKeys::INTER_CLOSED_2_PP), 1);
    EXPECT_EQ(ads->retryAttempt_2, 3);
    // The wait is the fixed delay, not the back-off that a count of 3 would give.
    EXPECT_NEAR(untilNextLoad(kSlot2), ads->universalAdDelay, 2 * kFrame);
}

TEST_F(Interstitials, SecondNetworkLoadsKeepAReadyAdAndReplaceAShownOne) {
    runReal(10.0);
    ASSERT_EQ(calls(second->calls, "loadInterstitial", kAdmobInter1), 1);
    LogCapture log;
    std::shared_ptr<ScriptedFullScreenAd> ad;
    // The SDK answers on a thread of its own.
    std::thread sdk([&] { ad = second->completeInterstitialLoad(kAdmobInter1); });
    // Joining first guarantees that the answer has arrived, so the null check shows it is waiting
    // for a frame, not still on its way.
    sdk.join();
    EXPECT_EQ(ads->interstitialAdmob, nullptr) << "handed to the main thread first";
    frames(1);
    ASSERT_EQ(ads->interstitialAdmob, ad);
    EXPECT_TRUE(log.contains("Interstitial ad loaded with response : " + ad->responseInfo()));

    // The held ad can still be shown, so this asks for nothing and the count stays at 1.
    ads->loadInter_Admob();
    EXPECT_EQ(calls(second->calls, "loadInterstitial", kAdmobInter1), 1);

    // An ad that can no longer be shown is destroyed and cleared before the replacement is
    // requested.
    ad->setShowable(false);
    ads->loadInter_Admob();
    EXPECT_TRUE(ad->destroyed());
    EXPECT_EQ(ads->interstitialAdmob, nullptr);
    EXPECT_TRUE(log.contains("Loading the interstitial ad."));
    EXPECT_EQ(calls(second->calls, "loadInterstitial", kAdmobInter1), 2);

    second->failInterstitialLoad(kAdmobInter1, AdError{3, "No fill"});
    frames(1);
    EXPECT_TRUE(log.contains("interstitial ad failed to load an ad with error : No fill"));
    // Outlasts the longest mediation back-off of 64 s, so a retry on that schedule would have
    // shown up.
    runReal(70.0);
    EXPECT_EQ(calls(second->calls, "loadInterstitial", kAdmobInter1), 2) << "no retry of its own";
}

TEST_F(Interstitials, ASecondNetworkAdClosingRestartsItsCooldownAndReloads) {
    runReal(10.0);
    auto ad = second->completeInterstitialLoad(kAdmobInter2);
    frames(1);
    ASSERT_EQ(ads->interstitialAdmob_2, ad);
    LogCapture log;
    ads->timer = true;
    ad->show();
    // Marks the ad as used up. The reload after closing would otherwise keep it and request
    // nothing.
    ad->setShowable(false);
    std::thread sdk([&] {
        ad->paid.fire(AdValue{12345, "USD"});
        ad->fullScreenContentClosed.fire();
    });
    sdk.join();
    frames(1);
    EXPECT_TRUE(log.contains("Interstitial ad paid 12345 USD."));
    EXPECT_TRUE(log.contains("Interstitial Ad full screen content closed."));
    EXPECT_FALSE(ads->timer) << "cool-down 1 restarted";
    runReal(1.1);
    EXPECT_TRUE(ad->destroyed());
    EXPECT_EQ(calls(second->calls, "loadInterstitial", kAdmobInter2), 2);
}

TEST_F(Interstitials, ASecondNetworkAdFailingToShowAllowsAppSwitchAdsAtOnce) {
    runReal(10.0);
    auto ad = second->completeInterstitialLoad(kAdmobInter1);
    frames(1);
    ads->timer = true;
    ads->timer2 = true;
    ads->isOpenAdAllow = false;
    // Even when fired on the test's own thread, the event changes nothing until the next frame.
    ad->fullScreenContentFailed.fire(AdError{1, "busy"});
    EXPECT_FALSE(ads->isOpenAdAllow);
    frames(1);
    EXPECT_TRUE(ads->isOpenAdAllow);
    EXPECT_FALSE(ads->timer);
    EXPECT_FALSE(ads->timer2);
}

TEST_F(Interstitials, TwoAnswersForOneUnitLeaveOneAdBehindNone) {
    runReal(10.0);
    // A show path found no ad and asked again while the first load was still out.
    ads->loadInter_Admob();
    ASSERT_EQ(calls(second->calls, "loadInterstitial", kAdmobInter1), 2);
    auto first = second->completeInterstitialLoad(kAdmobInter1);
    auto later = second->completeInterstitialLoad(kAdmobInter1);
    // Both answers are handled in this one frame, in order. The second takes the slot and the
    // first must be destroyed, not just overwritten.
    frames(1);
    EXPECT_TRUE(first->destroyed());
    EXPECT_EQ(ads->interstitialAdmob, later);
}

}  // namespace
}  // namespace nm
