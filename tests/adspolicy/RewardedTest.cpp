/*
 * Checks the rewarded ad path: which ad an offer shows, when the grant is paid and how missing or
 * failed loads are retried. offer() puts a code into the static AdsManager::rewardType and calls
 * ShowRewardedAd(), which runs that code's grant and shows a rewarded ad, or an interstitial in
 * its place. Code 22 serves as the usual probe, because its grant needs no other screen's object
 * and can be read back as a stored count. The code outlives the request, so a request without a
 * new one repeats the last grant.
 */
#include <string>
#include <vector>

#include "ads/RewardGrants.h"
#include "ads/sdk/BannerView.h"
#include "adspolicy/AdsFixture.h"
#include "platform/ui/Text.h"

namespace nm::test {
namespace {

class Rewarded : public AdsTest {
  protected:
    void SetUp() override { boot(); }
    void offer(int code) {
        AdsManager::rewardType = code;
        ads->ShowRewardedAd();
    }
    // Closes the ad without firing the reward callback, as when the player leaves early.
    void closeRewarded() {
        const std::string unit(kRewarded);
        mediation.rewardedHidden.fire(unit, ScriptedMediationSdk::rewardedInfo(unit));
    }
    int removeAdsCount() const { return store.getInt(PrefKeys::REMOVEAD_PP, 0); }
};

TEST_F(Rewarded, TheGrantIsPaidBeforeTheAdStartsAndAnEarlyCloseKeepsIt) {
    loadRewarded();
    // Stays -1 if the grant never writes, so 0 can only mean a write made before the first show.
    int showsWhenPaid = -1;
    store.setWriteListener([&](std::string_view key, const std::optional<PrefStore::Value>&) {
        if (key == PrefKeys::REMOVEAD_PP) showsWhenPaid = mediationCalls("showRewardedAd");
    });
    ads->isOpenAdAllow = true;
    offer(22);
    // The listener holds a reference to a local, so it is removed before later writes and the end
    // of the test.
    store.setWriteListener(nullptr);
    EXPECT_EQ(showsWhenPaid, 0);
    EXPECT_EQ(shownOn(kRewarded), 1);
    EXPECT_EQ(removeAdsCount(), 1);
    EXPECT_EQ(steps("RewardedCalled"), 1);
    EXPECT_EQ(steps("RewardedDisplayed"), 1);
    EXPECT_FALSE(ads->isOpenAdAllow);

    closeRewarded();
    EXPECT_EQ(removeAdsCount(), 1);
    // The close reloads after the general short delay and re-allows app-switch ads later.
    const int loads = mediationCalls("loadRewardedAd");
    run(1.1);
    EXPECT_EQ(mediationCalls("loadRewardedAd"), loads + 1);
    run(2.0);
    EXPECT_TRUE(ads->isOpenAdAllow);
}

TEST_F(Rewarded, WithNothingToShowThePlayerSeesTheNoticeAndGetsNothing) {
    loadRewarded();
    AdsManager::IsInitialize = false;
    AdsManager::IsInitialize2 = false;
    offer(22);
    EXPECT_TRUE(active("adnotAvailible"));
    run(1.4);
    EXPECT_TRUE(active("adnotAvailible"));
    run(0.2);
    EXPECT_FALSE(active("adnotAvailible"));
    EXPECT_EQ(removeAdsCount(), 0);

    // Offline at the last check, online now: the notice, until a path checks again.
    AdsManager::IsInitialize2 = true;
    // The offer relies on this stored flag and does not test the connection itself, so the reward
    // stays away until another request refreshes it.
    AdsManager::isConnectedToInternet = false;
    offer(22);
    EXPECT_TRUE(active("adnotAvailible"));
    EXPECT_EQ(removeAdsCount(), 0);
    ads->showInterstitialAd(9, 0);  // any request that checks the connection
    offer(22);
    EXPECT_EQ(removeAdsCount(), 1);
}

TEST_F(Rewarded, RewardedStateOtherThanZeroShowsAnInterstitialAndGrants) {
    loadRewarded();
    loadSlot(2);
    config->rewardedState = "1";
    offer(22);
    // Both ads are ready, so the setting makes the choice. The interstitial goes up within the
    // call, without the notice delay of a win or lose ad.
    EXPECT_EQ(shownOn(kSlot2), 1);
    EXPECT_EQ(shownOn(kRewarded), 0);
    EXPECT_EQ(steps("InterRequestedReady_2"), 1);
    EXPECT_EQ(steps("RewardedCalled"), 0);
    EXPECT_EQ(removeAdsCount(), 1);
    // No notice, no cool-down marker, no banner change.
    EXPECT_FALSE(active("AdMightAppear"));
    EXPECT_FALSE(ads->timer);
    EXPECT_FALSE(ads->timer2);
}

TEST_F(Rewarded, ANotReadyRewardedFallsBackToTheInterstitialOrToNothing) {
    auto admob = loadAdmob(1);
    offer(22);
    EXPECT_EQ(admob->showCount(), 1);
    EXPECT_EQ(removeAdsCount(), 1);

    // Nothing ready either: no reward and no notice.
    offer(22);
    // The first offer used up the one loaded ad, so this one fails; the grant depends on an ad
    // being shown.
    EXPECT_EQ(steps("InterFailedToShow"), 1);
    EXPECT_EQ(removeAdsCount(), 1);
    EXPECT_FALSE(active("adnotAvailible"));
}

TEST_F(Rewarded, WithoutTheRewardedNetworkTheRequestIsDroppedSilently) {
    loadRewarded();
    loadSlot(1);
    config->rewardNetwork = "0";
    offer(22);
    // The request is counted before the network switch takes effect. Both kinds of ad are loaded,
    // so a missing ad cannot explain the silence.
    EXPECT_EQ(steps("RewardedCalled"), 1);
    EXPECT_EQ(steps("InterRequestBig"), 0);
    EXPECT_EQ(removeAdsCount(), 0);
    EXPECT_FALSE(active("adnotAvailible"));
}

TEST_F(Rewarded, AdsRemovedStillShowRewardedAdsAndTheirInterstitials) {
    store.setInt(PrefKeys::ADSUNLOCK_PP, 1);
    loadRewarded();
    loadSlot(1);
    offer(22);
    EXPECT_EQ(shownOn(kRewarded), 1);
    // The first offer used the rewarded ad, so this one falls back to slot 1; both pay, giving 2.
    offer(22);
    EXPECT_EQ(shownOn(kSlot1), 1);
    EXPECT_EQ(removeAdsCount(), 2);
}

TEST_F(Rewarded, TenRemoveAdsGrantsInAnyMixRemoveAdsOnTheTenth) {
    config->bannerAd = "3";
    ads->ShowSmallBanner(2);
    run(1.1);
    ads->ShowLargeBanner(2);
    ads->removeAdPanel_MainMenu->setActive(true);
    ads->removeAdPanel_GamePlay->setActive(true);
    // Four counted by the store's own offer, which shares the key.
    store.setInt(PrefKeys::REMOVEAD_PP, 4);
    // 4 stored plus five grants makes 9, one short of the limit. Each offer gets a fresh load, as
    // a show uses the ad up.
    for (int grant = 5; grant <= 9; ++grant) {
        loadRewarded();
        offer(22);
    }
    EXPECT_EQ(removeAdsCount(), 9);
    EXPECT_EQ(store.getInt(PrefKeys::ADSUNLOCK_PP), 0);
    EXPECT_EQ(ads->removeAdText->text(), "9/10");
    ASSERT_TRUE(static_cast<ScriptedBannerView&>(*ads->smallBannerViewAdmob).visible());

    loadRewarded();
    // The tenth comes through another entry point, which must add to the same count. It stores the
    // unlock and takes down both banners and both panels within the call.
    ads->RemoveAdsFor10Reward();
    EXPECT_EQ(store.getInt(PrefKeys::ADSUNLOCK_PP), 1);
    EXPECT_EQ(removeAdsCount(), 10);
    EXPECT_EQ(ads->removeAdText->text(), "10/10");
    EXPECT_TRUE(log.contains("timesWatched is: 10"));
    EXPECT_FALSE(ads->shouldShowLargeBanner);
    EXPECT_FALSE(static_cast<ScriptedBannerView&>(*ads->largeBannerViewAdmob).visible());
    EXPECT_FALSE(static_cast<ScriptedBannerView&>(*ads->smallBannerViewAdmob).visible());
    EXPECT_FALSE(active("removeAdPanel_MainMenu"));
    EXPECT_FALSE(active("removeAdPanel_GamePlay"));

    // The count is not capped at ten; a later grant still adds to it.
    loadRewarded();
    offer(22);
    EXPECT_EQ(removeAdsCount(), 11);
}

TEST_F(Rewarded, EachCodeGoesToItsOwnersGrantAndAnAbsentOwnerIsSkipped) {
    struct Case {
        int code;
        const char* line;  // empty: nothing at all
    };
    const std::vector<Case> cases = {
        {1, "MainManager.instance is empty: _GiveCoinsOnAd skipped"},
        {2, "LevelManager.instance is empty: _DoubleReward skipped"},
        {10, "LevelManager.instance is empty: _DoubleReward skipped"},
        {5, "StoreRewardedController.instance is empty: _RemoveAdsFor10Reward skipped"},
        {15, "StoreRewardedController.instance is empty: _Gold6 skipped"},
        {16, "LevelSelectionManager.instance is empty: SkipSelectedLevel skipped"},
        {19, "GarageManager.instance is empty: _Car4Unlock skipped"},
        {20, "DashboardDisplay.instance is empty: giveNitrOnAd skipped"},
        {26, "FortuneWheelManager.instance is empty: Doubled skipped"},
        {33, "DailyRewardsScript.instance is empty: AfterDoubledTheRewardedADAmount skipped"},
        {4, ""},
        {27, ""},
        {0, ""},
    };
    int shown = 0;
    for (const Case& c : cases) {
        log.clear();
        loadRewarded();
        offer(c.code);
        EXPECT_EQ(shownOn(kRewarded), ++shown);
        if (*c.line) {
            EXPECT_TRUE(log.contains(c.line)) << c.code;
        } else {
            // A code without a grant must leave no skip line at all, which sets it apart from a
            // code whose owner is absent. In both cases the ad is still shown.
            for (const std::string& line : log.lines()) {
                EXPECT_EQ(line.find(" skipped"), std::string::npos) << c.code << ": " << line;
            }
        }
        EXPECT_EQ(AdsManager::rewardType, c.code);
    }
    EXPECT_EQ(removeAdsCount(), 0);
}

TEST_F(Rewarded, ALiveOwnersGrantRunsOncePerAdUntilItsRegistrationGoes) {
    int paid = 0;
    // The grant lives as long as the returned object. It is declared after paid, so it is
    // destroyed first and its lambda does not outlive the count.
    auto registration = RewardGrants::add({{1, [&] { ++paid; }}});
    loadRewarded();
    offer(1);
    // The network repeating its reward callback pays nothing more.
    const std::string unit(kRewarded);
    // The reward was paid at the show, so three callbacks leave the count at 1.
    for (int i = 0; i < 3; ++i) {
        mediation.rewardedReceivedReward.fire(unit, MediationReward{},
                                              ScriptedMediationSdk::rewardedInfo(unit));
    }
    run(0.1);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(log.contains("MainManager.instance is empty: _GiveCoinsOnAd skipped"));

    {
        // A newer owner of the same code takes over while it lives.
        int newer = 0;
        auto takeover = RewardGrants::add({{1, [&] { ++newer; }}});
        loadRewarded();
        offer(1);
        EXPECT_EQ(newer, 1);
        EXPECT_EQ(paid, 1);
    }
    // The newer registration ended with its scope, so the older grant is in force again and paid
    // rises to 2.
    loadRewarded();
    offer(1);
    EXPECT_EQ(paid, 2);

    registration.reset();
    loadRewarded();
    offer(1);
    EXPECT_EQ(paid, 2);
    EXPECT_TRUE(log.contains("MainManager.instance is empty: _GiveCoinsOnAd skipped"));
}

TEST_F(Rewarded, EachGrantThatRunsIsToldOnce) {
    std::vector<int> paid;
    ads->rewardPaid.subscribe([&paid](int code) { paid.push_back(code); });
    loadRewarded();
    offer(22);
    loadRewarded();
    offer(4);  // no grant of that code
    loadRewarded();
    offer(1);  // its owner is not on screen
    // The event follows a grant that ran: 4 has none and 1 has no live owner, so 22 stands alone.
    EXPECT_EQ(paid, std::vector<int>{22});
}

TEST_F(Rewarded, WatchAgainWithoutACodeGrantsThePreviousOne) {
    loadRewarded();
    offer(22);
    loadRewarded();
    ads->ShowRewardedAd();
    EXPECT_EQ(removeAdsCount(), 2);
}

TEST_F(Rewarded, FailedLoadsBackOffAndALoadResetsTheCount) {
    const std::string unit(kRewarded);
    // The wait doubles per failure from 2 s and stops at 64 s, 2 to the 6th, so the seventh
    // failure waits no longer than the sixth.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (double delay : expected) {
        const int loads = mediationCalls("loadRewardedAd");
        mediation.failRewardedLoad(unit);
        run(delay - 0.1);
        EXPECT_EQ(mediationCalls("loadRewardedAd"), loads) << delay;
        run(0.2);
        EXPECT_EQ(mediationCalls("loadRewardedAd"), loads + 1) << delay;
    }
    loadRewarded();
    EXPECT_EQ(ads->retryAttemptRW, 0);
    EXPECT_FALSE(ads->IsReward_InSession);
}

TEST_F(Rewarded, AnUnansweredLoadIsDroppedAfterItsWatchdog) {
    config->loadTimer3 = "20";
    mediation.failRewardedLoad(std::string(kRewarded));
    run(2.1);  // a new request, with the 20 s watchdog
    const int loads = mediationCalls("loadRewardedAd");
    EXPECT_TRUE(ads->IsReward_InSession);
    // Times from the failure: request at 2 s, watchdog due at 22 s. The session flag still holds
    // at 21.9 s and is down at 22.2 s; the next load falls between 23.8 and 24.0 s, so the drop is
    // followed by a wait of its own.
    run(19.8);
    EXPECT_TRUE(ads->IsReward_InSession);
    run(0.3);
    EXPECT_FALSE(ads->IsReward_InSession);
    run(1.6);
    EXPECT_EQ(mediationCalls("loadRewardedAd"), loads);
    run(0.2);
    EXPECT_EQ(mediationCalls("loadRewardedAd"), loads + 1);
}

TEST_F(Rewarded, AReloadDueOfflineIsMadeOnceTheNetworkIsBack) {
    engine->device().facts().internetReachable = false;
    ads->showInterstitialAd(9, 0);  // a path that checks the connection
    const int loads = mediationCalls("loadRewardedAd");
    mediation.failRewardedLoad(std::string(kRewarded));
    run(600.0);
    EXPECT_EQ(mediationCalls("loadRewardedAd"), loads);
    engine->device().facts().internetReachable = true;
    // One load makes up for the whole 600 s outage, and it comes within 5 s of the return.
    run(5.0);
    EXPECT_EQ(mediationCalls("loadRewardedAd"), loads + 1);
    loadRewarded();
    EXPECT_EQ(ads->retryAttemptRW, 0);
}

TEST_F(Rewarded, AnAdThatFailsToShowIsLoadedAgain) {
    loadRewarded();
    offer(22);
    const std::string unit(kRewarded);
    const int loads = mediationCalls("loadRewardedAd");
    mediation.rewardedDisplayFailed.fire(unit, AdError{5, "Display failed"},
                                         ScriptedMediationSdk::rewardedInfo(unit));
    // A failed display gets its reload within 2.1 s, and app-switch ads are allowed again by 3.1
    // s.
    run(2.1);
    EXPECT_EQ(mediationCalls("loadRewardedAd"), loads + 1);
    run(1.0);
    EXPECT_TRUE(ads->isOpenAdAllow);
}

TEST_F(Rewarded, DoubleRewardPanelSwitches) {
    struct Case {
        const char* value;
        bool startShown;
        bool afterShow2x;  // show2xPanel(lvlNo)
        bool afterShow;    // Show2xPanel()
    };
    const Case cases[] = {
        {"1", false, true, true},
        {"0", true, false, false},
        {"2", true, false, true},  // Show2xPanel leaves any other value alone
        {"2", false, false, false},
    };
    for (const Case& c : cases) {
        config->Rwd2xPanel = c.value;
        ads->Reward2xPanel->setActive(c.startShown);
        ads->Show2xPanel();
        EXPECT_EQ(active("Reward2xPanel"), c.afterShow) << c.value;
        // Reset because the first call may have changed it. The two "2" rows start from opposite
        // states, which tells leaving the panel alone from setting it.
        ads->Reward2xPanel->setActive(c.startShown);
        ads->show2xPanel(7);
        EXPECT_EQ(active("Reward2xPanel"), c.afterShow2x) << c.value;
    }

    loadRewarded();
    ads->Get2xPanelReward();
    EXPECT_EQ(AdsManager::rewardType, 15);
    EXPECT_EQ(shownOn(kRewarded), 1);
    EXPECT_TRUE(log.contains("StoreRewardedController.instance is empty: _Gold6 skipped"));
}

}  // namespace
}  // namespace nm::test
