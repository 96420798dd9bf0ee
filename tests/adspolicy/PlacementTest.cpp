/*
 * Drives interstitial requests through the ad manager and checks, from analytics steps, scripted
 * SDK shows, active panels and the loaded scene, what they lead to. A test sets configuration
 * strings or stored values, makes a request and then advances the clock with run(), because
 * notices, shows, scene loads and cool-downs come due later. Placement starts with mediation slot
 * 1 loaded and AutoInterstitial adds the armed in-play countdown, while NextLevel repeats one
 * transition over a table. Waits often end just before and just after a deadline, so a shifted
 * delay fails here.
 */
#include <string>
#include <vector>

#include "ads/sdk/BannerView.h"
#include "adspolicy/AdsFixture.h"
#include "driving/LevelManager.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "telemetry/RemoteConfigManager.h"
namespace nm::test {
namespace {

class Placement : public AdsTest {
  protected:
    void SetUp() override {
        boot();
        loadSlot(1);
    }
    // The flag is the policy's wish and visible() the scripted view's state, so both must agree.
    // The null check covers the time before the view exists.
    bool mrecShown() const {
        return ads->shouldShowLargeBanner && ads->largeBannerViewAdmob &&
               static_cast<ScriptedBannerView&>(*ads->largeBannerViewAdmob).visible();
    }
    // Shows of the mediation slots and the second network together.
    int shows() const {
        return shownOn(kSlot1) + shownOn(kSlot2) + secondCalls("FullScreenAd.show");
    }
};

TEST_F(Placement, MenuPlacementsFollowMaxAdmobAd) {
    // Which of placements 1..4 get an interstitial, for each value.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"0", "...."}, {"1", "x..."}, {"2", ".x.."}, {"3", "..x."}, {"4", "...x"},
        {"5", ".x.x"}, {"6", ".xxx"}, {"7", "xxxx"}, {"9", "...."}, {"", "...."},
    };
    // Character i of expected stands for placement i + 1, so "5" with ".x.x" means requests at
    // placements 2 and 4. The step counter runs on across rows, hence the fresh baseline before
    // each request.
    for (const auto& [value, expected] : table) {
        config->maxAdmobAd = value;
        for (int placement = 1; placement <= 4; ++placement) {
            const int before = steps("InterRequestBig");
            ads->showInterstitialAd(1, placement);
            const bool shown = steps("InterRequestBig") > before;
            EXPECT_EQ(shown, expected[placement - 1] == 'x')
                << "maxAdmobAd " << value << " placement " << placement;
        }
    }
    const int before = steps("InterRequestBig");
    ads->showInterstitialAd(1, 5);
    ads->showInterstitialAd(1, 0);
    EXPECT_EQ(steps("InterRequestBig"), before);
}

TEST_F(Placement, LoadingScreenWithoutMenuInterstitialsShowsTheMrec) {
    config->maxAdmobAd = "0";
    ads->showInterstitialAd(1, 4);
    EXPECT_TRUE(mrecShown());
    run(2.0);
    EXPECT_EQ(steps("InterRequestBig"), 0);
    EXPECT_EQ(shows(), 0);
}

TEST_F(Placement, MenuInterstitialsWaitForTheUnlockedLevels) {
    // Opens all four placements, so the level threshold alone decides: 2 unlocked levels are below
    // "3", 3 are enough.
    config->maxAdmobAd = "7";
    config->levelWiseAd = "3";
    store.setInt(PrefKeys::UNLOCKED_LEVELS_PP, 2);
    ads->showInterstitialAd(1, 2);
    EXPECT_EQ(steps("InterRequestBig"), 0);
    store.setInt(PrefKeys::UNLOCKED_LEVELS_PP, 3);
    ads->showInterstitialAd(1, 2);
    EXPECT_EQ(steps("InterRequestBig"), 1);
}

TEST_F(Placement, WinAndLoseInterstitialsStartAtTheWinLoseLevel) {
    ads->ShowLargeBanner(2);
    ASSERT_TRUE(mrecShown());

    // The threshold is inclusive: level 4 makes no request, level 5 shows slot 1.
    config->WinLose = "5";
    ads->showInterstitialAd(2, 4);
    EXPECT_EQ(steps("InterRequestBig"), 0);
    // The banners are hidden and, with no ad requested, not restored.
    EXPECT_FALSE(mrecShown());
    run(2.0);
    EXPECT_FALSE(mrecShown());

    ads->showInterstitialAd(2, 5);
    run(2.0);
    EXPECT_EQ(shownOn(kSlot1), 1);

    // With "0" even level 60 gets no ad. The slot is loaded again so that a missing ad cannot
    // explain it, and the count stays at the 1 from before.
    config->WinLose = "0";
    loadSlot(1);
    ads->showInterstitialAd(2, 60);
    run(2.0);
    EXPECT_EQ(shownOn(kSlot1), 1);
}

TEST_F(Placement, AnInterstitialIsAnnouncedThenShownThenItsBannersComeBack) {
    config->freeitem = "0";
    ads->isOpenAdAllow = true;
    ads->showInterstitialAd(2, 1);
    EXPECT_TRUE(active("AdMightAppear"));
    EXPECT_TRUE(ads->timer2);
    EXPECT_FALSE(ads->isOpenAdAllow);
    EXPECT_FALSE(ads->maxInterLoaded_1);

    // The show falls between 1.15 and 1.25 s after the request, and the notice is gone by 1.55 s.
    run(1.15);
    EXPECT_EQ(shownOn(kSlot1), 0);
    run(0.1);
    EXPECT_EQ(shownOn(kSlot1), 1);
    EXPECT_EQ(steps("InterRequestedReady"), 1);
    EXPECT_TRUE(active("AdMightAppear"));
    EXPECT_FALSE(mrecShown());

    run(0.3);
    EXPECT_FALSE(active("AdMightAppear"));
    EXPECT_TRUE(mrecShown());  // freeitem "0": the MREC comes back after a win or lose ad
}

TEST_F(Placement, TheFirstReadyInterstitialIsTakenInItsOrder) {
    auto admob1 = loadAdmob(1);
    auto admob2 = loadAdmob(2);
    loadSlot(2);

    // Slot 1 (loaded in SetUp), then slot 2, then the second network's two.
    const char* readySteps[] = {"InterRequestedReady", "InterRequestedReady_2",
                                "InterRequestedReady", "InterRequestedReady_2"};
    // Both networks share the two step names, so turns 0 and 2 raise the same counter. The steps
    // are compared per turn, and the show counts at the end tell the four ads apart.
    for (int turn = 0; turn < 4; ++turn) {
        const int ready = steps(readySteps[turn]);
        ads->showInterstitialAd(2, 1);
        run(1.6);
        EXPECT_EQ(steps(readySteps[turn]), ready + 1) << "turn " << turn;
    }
    EXPECT_EQ(shownOn(kSlot1), 1);
    EXPECT_EQ(shownOn(kSlot2), 1);
    EXPECT_EQ(admob1->showCount(), 1);
    EXPECT_EQ(admob2->showCount(), 1);
}

TEST_F(Placement, NothingReadyReloadsTheSecondNetworkAndRestoresTheBanners) {
    ads->showInterstitialAd(2, 1);  // takes slot 1, the only ready ad
    run(2.0);
    config->freeitem = "0";
    const int loads = secondCalls("loadInterstitial");

    // With nothing ready the request fails within the call: no time passes before the notice is
    // off and the MREC is back.
    ads->showInterstitialAd(2, 1);
    EXPECT_EQ(steps("InterFailedToShow"), 1);
    EXPECT_FALSE(active("AdMightAppear"));
    EXPECT_TRUE(mrecShown());
    run(0.9);
    EXPECT_EQ(secondCalls("loadInterstitial"), loads);
    run(0.2);
    EXPECT_EQ(secondCalls("loadInterstitial"), loads + 2);
}

TEST_F(Placement, WhileCoolDownTwoRunsLoseShowsTheMrecAndNextLevelOnlyChangesScene) {
    config->adDelay2 = "30";
    // Starts cool-down 2 directly, without an ad to trigger it. The ad in slot 1 stays ready, so a
    // missing ad cannot explain the requests held back below.
    ads->startRoutine(ads->DecreaseAddelay2());
    ASSERT_GT(ads->showTime2, 0.0f);

    ads->showInterstitialAd(2, 7);
    EXPECT_TRUE(mrecShown());
    ads->showInterstitialAd(3, 7);
    run(2.9);
    EXPECT_EQ(scene(), -1);
    run(0.2);
    EXPECT_EQ(scene(), Scene::Gameplay);
    EXPECT_EQ(steps("InterRequestBig"), 0);
    EXPECT_EQ(shows(), 0);

    // 2.9 + 0.2 + 27.0 = 30.1 s, just past the 30 s of adDelay2.
    run(27.0);  // real time: the cool-down is over
    EXPECT_EQ(ads->showTime2, 0.0f);
    ads->showInterstitialAd(2, 7);
    EXPECT_EQ(steps("InterRequestBig"), 1);
}

TEST_F(Placement, AClosedBackButtonAdBlocksTimedAdsForTheCoolDownInRealTime) {
    config->resetTimer = "1";
    config->adDelay = "60";
    ads->showInterstitialAd_WithTimer(1);
    run(1.6);
    ASSERT_EQ(shownOn(kSlot1), 1);
    EXPECT_TRUE(ads->timer);
    closeSlot(1);
    EXPECT_FALSE(ads->timer);
    EXPECT_EQ(ads->showTime, 60.0f);

    run(1.1);  // the slot reloads after the close
    loadSlot(1);
    // Paused: game time stands still, the cool-down does not.
    Time::setTimeScale(0.0);
    // 1.1 + 57.0 = 58.1 s after the close, both requests are counted in InterRequestBigTimer,
    // making 3, but neither gets as far as InterRequestedTimer, which keeps its 1.
    run(57.0);
    ads->showInterstitialAd_WithTimer(1);
    ads->showInterstitialAd_WithTimer(2);
    run(1.6);
    EXPECT_EQ(steps("InterRequestBigTimer"), 3);
    EXPECT_EQ(steps("InterRequestedTimer"), 1);
    EXPECT_EQ(shownOn(kSlot1), 1);
    EXPECT_TRUE(mrecShown());  // the pause request still brings the gameplay MREC

    // 59.7 s have passed since the close, so this second ends the cool-down. The time scale is
    // still 0, so the notice before the next show must run in real time too.
    run(1.0);
    EXPECT_EQ(ads->showTime, 0.0f);
    ads->showInterstitialAd_WithTimer(1);
    run(1.6);
    EXPECT_EQ(shownOn(kSlot1), 2);
    EXPECT_EQ(steps("InterRequestedTimerReady"), 2);
}

// showTime is not a running countdown: it holds the full length until the cool-down ends and then
// drops to 0, which is why 20.0 is still expected after 19.9 s.
TEST_F(Placement, ResetTimeRestartsBothCoolDownsOnlyWhenAsked) {
    config->adDelay = "20";
    config->adDelay2 = "5";
    config->resetTimer = "0";
    ads->ResetTime();
    EXPECT_EQ(ads->showTime, 0.0f);
    config->resetTimer = "1";
    ads->ResetTime();
    EXPECT_EQ(ads->showTime, 20.0f);
    EXPECT_EQ(ads->showTime2, 5.0f);
    run(5.1);
    EXPECT_EQ(ads->showTime2, 0.0f);
    // This brings the first 20 s cool-down to 15.1 s. Had its countdown survived the next
    // ResetTime(), showTime would drop to 0 only 4.9 s later, well before the 19.9 s check.
    run(10.0);
    ads->ResetTime();  // restarts from the full length
    run(19.9);
    EXPECT_EQ(ads->showTime, 20.0f);
    run(0.2);
    EXPECT_EQ(ads->showTime, 0.0f);

    config->adDelay = "soon";  // unparsable: the fallback of 30 s
    ads->ResetTime();
    EXPECT_EQ(ads->adDelay, 30.0f);
}

TEST_F(Placement, AdsRemovedStopEveryInterstitialButTheNextLevelStillLoads) {
    store.setInt(PrefKeys::ADSUNLOCK_PP, 1);
    // These settings would let ads through, so the stored unlock alone stops them.
    config->maxAdmobAd = "7";
    config->mainrestart = "1";
    config->autoad = "3";
    ads->showInterstitialAd(1, 1);
    ads->showInterstitialAd(2, 9);
    ads->showInterstitialAd(4, 0);
    ads->showInterstitialAd_WithTimer(1);
    ads->setTimeGameplay();
    ads->showInterstitialAd(3, 9);
    run(3.1);
    EXPECT_EQ(scene(), Scene::Gameplay);
    run(5.0);
    EXPECT_EQ(steps("InterRequestBig"), 0);
    EXPECT_EQ(steps("InterRequestedTimer"), 0);
    EXPECT_EQ(shows(), 0);
}

TEST_F(Placement, RestartAndHomeFollowMainRestart) {
    config->mainrestart = "0";
    ads->showInterstitialAd(4, 0);
    EXPECT_TRUE(mrecShown());
    EXPECT_EQ(steps("InterRequestBig"), 0);
    config->mainrestart = "1";
    ads->showInterstitialAd(4, 0);
    run(1.6);
    EXPECT_EQ(shownOn(kSlot1), 1);
    EXPECT_TRUE(mrecShown());
}

TEST_F(Placement, WithoutTheInterstitialNetworkOnlyTheBannersMove) {
    config->interNetwork = "0";
    ads->showInterstitialAd(2, 3);
    ads->showInterstitialAd_WithTimer(1);
    run(2.0);
    // InterRequestBig is counted ahead of the network check and InterRequested after it, so the
    // first reaches 1 while the second stays 0.
    EXPECT_EQ(steps("InterRequestBig"), 1);
    EXPECT_EQ(steps("InterRequested"), 0);
    EXPECT_EQ(steps("InterRequestedTimer"), 0);
    EXPECT_EQ(shows(), 0);
}

TEST_F(Placement, DailyPanels) {
    ads->ShowDailyReward();
    EXPECT_TRUE(active("dailyrewardspanel"));
    ads->Dailyrewards_back();
    EXPECT_FALSE(active("dailyrewardspanel"));
    EXPECT_EQ(steps("InterRequestBigTimer"), 1);
    ads->ShowDailySpin();
    const Vec3 scale = ads->dailyspinpanel->transform().localScale;
    EXPECT_EQ(scale.x, 1.0f);
    EXPECT_EQ(scale.y, 1.0f);
    EXPECT_EQ(scale.z, 1.0f);
}

// The next-level transition: which ad, how long it waits, which scene it loads.
struct NextLevelCase {
    std::string onNextAd;
    // Matters for "1": level 3 gets the ad and level 4 does not.
    int level;
    bool interstitial;
    // Seconds until the scene loads: 6 in the rows with an ad, 3 in the others.
    double wait;
    int scene;
    bool nextAdCheck;
};

class NextLevel : public AdsTest, public ::testing::WithParamInterface<NextLevelCase> {};

// Checks 0.1 s on either side of the wait. Nextadcheck is read at both points, as it must be set
// before the scene loads and keep its value after.
TEST_P(NextLevel, LoadsItsSceneAfterItsWait) {
    const NextLevelCase& c = GetParam();
    boot();
    loadSlot(1);
    config->OnNextAd = c.onNextAd;
    ads->showInterstitialAd(3, c.level);
    run(c.wait - 0.1);
    EXPECT_EQ(scene(), -1);
    EXPECT_EQ(ads->Nextadcheck, c.nextAdCheck);
    run(0.2);
    EXPECT_EQ(scene(), c.scene);
    EXPECT_EQ(shownOn(kSlot1), c.interstitial ? 1 : 0);
    EXPECT_EQ(ads->Nextadcheck, c.nextAdCheck);
}

INSTANTIATE_TEST_SUITE_P(
    OnNextAd, NextLevel,
    ::testing::Values(NextLevelCase{"0", 3, false, 3.0, Scene::Gameplay, false},
                      NextLevelCase{"1", 3, true, 6.0, Scene::Gameplay, false},
                      NextLevelCase{"1", 4, false, 3.0, Scene::Gameplay, false},
                      NextLevelCase{"2", 4, true, 6.0, Scene::Gameplay, false},
                      NextLevelCase{"3", 4, true, 6.0, Scene::MainMenu, true},
                      NextLevelCase{"4", 4, false, 3.0, Scene::MainMenu, true},
                      // Outside the five values: as "0", never a transition that never ends.
                      NextLevelCase{"5", 3, false, 3.0, Scene::Gameplay, false},
                      NextLevelCase{"", 3, false, 3.0, Scene::Gameplay, false},
                      NextLevelCase{"2x", 3, false, 3.0, Scene::Gameplay, false}));

TEST_F(AdsTest, WithoutInternetTheNextLevelStillLoadsWithoutAnAd) {
    boot();
    loadSlot(1);
    config->OnNextAd = "3";
    // Cut after the slot is loaded, so a missing ad cannot explain the absent show. The 6 s wait
    // and the main menu of "3" stay.
    engine->device().facts().internetReachable = false;
    ads->showInterstitialAd(3, 5);
    run(5.9);
    EXPECT_EQ(scene(), -1);
    run(0.2);
    EXPECT_EQ(scene(), Scene::MainMenu);
    EXPECT_TRUE(ads->Nextadcheck);
    EXPECT_EQ(shownOn(kSlot1), 0);
}

TEST_F(AdsTest, WithoutAConfigurationTheNextLevelStillLoads) {
    boot();
    engine->world().destroy(config->gameObject());
    frames(1);
    ads->showInterstitialAd(3, 5);
    run(3.1);
    EXPECT_EQ(scene(), Scene::Gameplay);
}

class AutoInterstitial : public Placement {
  protected:
    // autoad is set before setTimeGameplay(), which arms the countdown from it, and the gameplay
    // scene is loaded first because the countdown stops outside play.
    void SetUp() override {
        Placement::SetUp();
        config->autoad = "10";
        engine->scenes().loadScene(Scene::Gameplay);
        frames(1);
        ads->setTimeGameplay();
    }
    std::string countdown() const { return ads->AutoAdTimer->text(); }
};

TEST_F(AutoInterstitial, CountsDownVisiblyOnlyInItsLastFiveSeconds) {
    // The text drops the fraction: after 5.1 s, 4.9 s are left and it reads "4"; after 9.1 s, 0.9
    // s are left and it reads "0".
    run(4.9);
    EXPECT_FALSE(active("AutoAdTimerparent"));
    run(0.2);
    EXPECT_TRUE(active("AutoAdTimerparent"));
    EXPECT_EQ(countdown(), "4");
    run(4.0);
    EXPECT_EQ(countdown(), "0");
    EXPECT_EQ(steps("InterRequestBig"), 0);
    run(0.95);
    EXPECT_TRUE(ads->autoInterstitialInProgress);
    EXPECT_TRUE(active("AdMightAppear"));
    run(1.6);
    EXPECT_EQ(shownOn(kSlot1), 1);
    // Re-armed with a new interval once the show ends.
    EXPECT_FALSE(ads->autoInterstitialInProgress);
    EXPECT_FALSE(active("AutoAdTimerparent"));
    EXPECT_GT(ads->showTimegameplay, 8.0f);
    run(8.0);
    EXPECT_TRUE(active("AutoAdTimerparent"));
}

TEST_F(AutoInterstitial, PausingFreezesTheCountdown) {
    // Just under 3 s are left, so the text stands at "2" through 30 s of pause. Another 3.1 s of
    // play then pass the 10 s mark.
    run(7.0);
    Time::setTimeScale(0.0);
    run(30.0);
    EXPECT_EQ(countdown(), "2");
    EXPECT_EQ(steps("InterRequestBig"), 0);
    Time::setTimeScale(1.0);
    run(3.1);
    EXPECT_EQ(steps("InterRequestBig"), 1);
}

TEST_F(AutoInterstitial, ALevelThatHasEndedStopsTheCountdown) {
    auto& level = engine->world().create("LevelManager").addComponent<LevelManager>();
    // No five-nitro offer holding the clock 3 s into this run.
    RemoteConfigManager::instance.get()->nitro = "0";
    run(7.0);
    ASSERT_TRUE(active("AutoAdTimerparent"));
    level.setNoAutoAd(true);
    frames(1);
    EXPECT_FALSE(active("AutoAdTimerparent"));
    // About 3 s were left, so 10 s more would have reached the ad.
    run(10.0);
    EXPECT_EQ(steps("InterRequestBig"), 0);
}

TEST_F(AutoInterstitial, LeavingPlayHidesTheCountdownAndStopsIt) {
    run(7.0);
    ASSERT_TRUE(active("AutoAdTimerparent"));
    engine->scenes().loadScene(Scene::MainMenu);
    frames(2);
    EXPECT_FALSE(active("AutoAdTimerparent"));
    run(10.0);
    EXPECT_EQ(steps("InterRequestBig"), 0);
}

TEST_F(AutoInterstitial, AutoadZeroDisarmsItAndNoInterstitialMeansTheNextInterval) {
    config->autoad = "0";
    ads->setTimeGameplay();
    EXPECT_TRUE(ads->noAutoAd);
    // Outlasts the 10 s interval armed in SetUp(), which the new setting must have cancelled.
    run(12.0);
    EXPECT_FALSE(active("AutoAdTimerparent"));
    EXPECT_EQ(steps("InterRequestBig"), 0);

    config->autoad = "6";
    ads->setTimeGameplay();
    ads->showInterstitialAd(2, 1);  // takes the only ready ad
    // The 6 s interval ends with nothing to show and starts over; 1 s into the new one about 5 s
    // are left, above the 4 checked.
    run(7.0);
    EXPECT_EQ(steps("InterFailedToShow"), 1);
    EXPECT_FALSE(ads->autoInterstitialInProgress);
    EXPECT_GT(ads->showTimegameplay, 4.0f);
}

}  // namespace
}  // namespace nm::test
