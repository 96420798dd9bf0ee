/*
 * Drives the real main-menu scene the way a player does and checks what it shows, what it stores
 * and what it asks of the ad manager. A test usually fills the store first, calls open() to load
 * the scene on that data, then taps buttons by object name or calls the manager directly, and
 * reads labels, panels, stored keys and the log. The order matters, because the labels and locks
 * are set from the store as the scene starts. Time moves only through run() and frames(), which is
 * how delayed scene loads, banners and animations are pinned between two moments.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "menu/LevelListScroll.h"
#include "menu/MenuFixture.h"
#include "platform/SceneManager.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

namespace nm {
namespace {

using MainMenu = test::MenuTest;

// The level buttons, their locks, the shine and the statistics for a stored progress.
TEST_F(MainMenu, LevelButtonsOpenUpToTheStoredProgressWithTheShineOnTheNewest) {
    // One stored progress and what the menu makes of it. No value means the key is missing, which
    // counts as level 1. The cleared count is the stored number less one and is not capped by the
    // 60 buttons: 75 opens 60 but reports 74.
    struct Case {
        std::optional<int> unlocked;
        int open;
        const char* cleared;
        float target;
    };
    const Case cases[] = {
        {std::nullopt, 1, "0", 0.0f},
        {7, 7, "6", 0.08958f},
        {30, 30, "29", 0.54486f},
        {75, 60, "74", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        // The cases share one store and opening the menu writes to it too, so each pass starts
        // from nothing.
        store.deleteAll();
        if (c.unlocked) store.setInt("UnlockedLevels", *c.unlocked);
        open();
        for (int level = 1; level <= 60; ++level) {
            // A lock shows on the levels above the newest open one: with 7 stored, locks 1 to 7
            // are off and 8 to 60 are on.
            ASSERT_EQ(object("LevelsLock" + std::to_string(level)).activeSelf(), level > c.open)
                << level;
        }
        GameObject& newest = object("SelectLevel" + std::to_string(c.open));
        EXPECT_EQ(object("shineImage").parent(), &newest);
        EXPECT_EQ(newest.children().front().get(), &object("shineImage")) << "drawn behind";
        EXPECT_EQ(newest.getComponent<Image>()->material, "Shine");
        // A button other than the newest must carry no shine material; level 1 serves as the
        // sample unless it is the newest itself.
        EXPECT_EQ(
            object(c.open == 1 ? "SelectLevel2" : "SelectLevel1").getComponent<Image>()->material,
            "");
        EXPECT_EQ(text("TotalLevelsClearedText"), c.cleared);
        // The scroll target follows the progress in steps of five levels: 7 falls in the second
        // step (0.08958), 30 in the seventh (0.54486), and 75 ends at the last, 1.0.
        main->ShowLevelsPanel();
        EXPECT_FLOAT_EQ(main->classicScrollValue, c.target);
    }
}

TEST_F(MainMenu, ALowerStoredProgressNeverLocksAButtonAgain) {
    store.setInt("UnlockedLevels", 9);
    open();
    store.setInt("UnlockedLevels", 3);
    // Run again on the same scene: locks already taken off stay off, while the shine moves back to
    // the stored level 3.
    main->UnlockLevels();
    EXPECT_FALSE(object("LevelsLock9").activeSelf());
    EXPECT_EQ(object("shineImage").parent(), &object("SelectLevel3"));
}

TEST_F(MainMenu, BalancesLevelAndRankBarComeFromTheStore) {
    store.setInt("Coins", 1234);
    store.setInt("Gold", 56);
    store.setInt("XP", 250);
    store.setInt("TimeTrialHighScore", 900);
    open();
    EXPECT_EQ(text("CoinsText"), "1234");
    EXPECT_EQ(text("GoldText"), "56");
    // The level in these labels comes from XP and not from the PlayerLevel key, which holds 60 in
    // the same visit.
    EXPECT_EQ(text("PlayerLevelNumberText"), "LVL - 2");
    EXPECT_EQ(text("ProfileLevelText"), "LVL - 2");
    EXPECT_EQ(text("PlayerRankText"), "2");
    EXPECT_EQ(text("TimeTrialHighscoreText"), "900");
    EXPECT_EQ(text("EndlessHighscoreText"), "0");
    // The modes page starts after the menu and opens everything, as every visit does.
    EXPECT_EQ(store.getInt("PlayerLevel"), 60);
    // The labels are right as soon as open() returns, but the rank bar is read only after 4.1 s.
    run(4.1);
    EXPECT_FLOAT_EQ(object("PlayerRankFillBar").getComponent<Image>()->fillAmount(), 0.5f);
}

TEST_F(MainMenu, MissingBalanceLabelsAreLoggedAndSkipped) {
    // A manager built outside the scene has no labels wired, so both refreshes have to get past a
    // null pointer.
    auto& bare = engine.world().create("Bare").addComponent<MainManager>();
    bare.RefreshCoinsText();
    bare.RefreshGoldText();
    EXPECT_TRUE(log.contains("coinsText is NULL"));
    EXPECT_TRUE(log.contains("goldText is NULL"));
}

TEST_F(MainMenu, TheSceneStartAsksForTheMenuBannersAndKeepsTheScreenOn) {
    open();
    EXPECT_TRUE(askedAds("ShowSmallBanner(1)"));
    EXPECT_TRUE(askedAds("HideLargeBanner()"));
    EXPECT_TRUE(engine.device().facts().screenNeverSleeps);
    EXPECT_TRUE(shown("MainPanel"));
    EXPECT_FALSE(shown("LoadingFade"));
    EXPECT_FALSE(shown("BlackImage"));
}

TEST(LevelListScroll, StepsThroughItsTwelveTargets) {
    // The result is empty for a negative level, so it must be checked before use. Otherwise each
    // five levels share a target: 4 is still in the first group, 5 starts the second, and 55
    // reaches the twelfth and last.
    EXPECT_EQ(LevelListScroll::targetFor(-1), std::nullopt);
    EXPECT_FLOAT_EQ(*LevelListScroll::targetFor(4), 0.0f);
    EXPECT_FLOAT_EQ(*LevelListScroll::targetFor(5), 0.08958f);
    EXPECT_FLOAT_EQ(*LevelListScroll::targetFor(54), 0.91192f);
    EXPECT_FLOAT_EQ(*LevelListScroll::targetFor(55), 1.0f);
    struct Step {
        float from, next, previous;
    };
    // Both ends hold: previous from 0.0 stays at 0.0 and next from 1.0 stays at 1.0. Steps are
    // found by matching a known target, so callers must pass the stored target and not a scrollbar
    // position caught halfway through its easing.
    const Step steps[] = {{0.0f, 0.08958f, 0.0f},
                          {0.08958f, 0.17919f, 0.0f},
                          {0.91192f, 1.0f, 0.82332f},
                          {1.0f, 1.0f, 0.91192f},
                          {0.5f, 0.5f, 0.5f}};  // not a target: left as it is
    for (const Step& s : steps) {
        EXPECT_FLOAT_EQ(LevelListScroll::next(s.from), s.next) << s.from;
        EXPECT_FLOAT_EQ(LevelListScroll::previous(s.from), s.previous) << s.from;
    }
}

// The scrollbar eases toward its target for one real second after the list opens; later steps
// move only the target.
TEST_F(MainMenu, TheListEasesForASecondAfterItOpens) {
    store.setInt("UnlockedLevels", 30);
    open();
    const Scrollbar& bar = *object("ClassicScroll").getComponent<Scrollbar>();
    tap("Btn_Play");
    tap("SelectMode1");
    // After one frame the bar has left 0 but not reached the target for level 30, which shows that
    // it eases and does not jump.
    frames(1);
    EXPECT_GT(bar.value(), 0.0f);
    EXPECT_LT(bar.value(), 0.54486f);
    // A step during the easing moves the target from 0.54486 to 0.63832, and the bar ends up near
    // the new one.
    tap("Classic_Next");
    EXPECT_FLOAT_EQ(main->classicScrollValue, 0.63832f);
    run(0.95);
    EXPECT_NEAR(bar.value(), 0.63832f, 0.01f);

    // This takes the time since opening past one second, which ends the easing and clears
    // doScrolsValue.
    run(0.2);
    EXPECT_FALSE(main->doScrolsValue);
    const float resting = bar.value();
    tap("Classic_Next");
    run(0.5);
    EXPECT_FLOAT_EQ(main->classicScrollValue, 0.7343f);
    EXPECT_EQ(bar.value(), resting) << "more than a second after opening nothing moves";
}

// Each step of the routing: what it shows and hides and what it asks of the ad manager.
TEST_F(MainMenu, PanelRouting) {
    // One tap and its outcome. The ads list names requests that must appear; an empty list checks
    // nothing and does not mean that no request is made.
    struct Case {
        const char* tap;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
        std::vector<const char*> ads;
    };
    // The rows form one walk through the menu: each tap starts from the page the row before it
    // left open, so moving or removing a row can leave later buttons impossible to press. Leaving
    // the modes page leads to the garage and not to the home panel.
    const Case cases[] = {
        {"Btn_Play",
         {"ModesPanel"},
         {"MainPanel"},
         {"HideLargeBanner()", "showInterstitialAd(1, 2)"}},
        {"ModesPanelBack",
         {"GaragePanel", "VehiclesGrandParent", "VehiclesParent"},
         {"ModesPanel", "MainPanel"},
         {"showInterstitialAd_WithTimer(1)"}},
        {"GarageBack", {"MainPanel"}, {"GaragePanel", "VehiclesParent"}, {}},
        {"ShowGaragePanel", {"GaragePanel"}, {"MainPanel"}, {"showInterstitialAd(1, 1)"}},
        {"TopBarBackBtn", {"MainPanel"}, {"GaragePanel"}, {"showInterstitialAd_WithTimer(1)"}},
        {"ShowSettingsPanel", {"SettingsPanel"}, {"MainPanel"}, {"ShowLargeBanner(1)"}},
        {"SettingBack", {"MainPanel"}, {"SettingsPanel"}, {"showInterstitialAd_WithTimer(1)"}},
        {"ShowStorePanel", {"StorePanel", "MainPanel"}, {"SettingsPanel"}, {"ShowSmallBanner(1)"}},
        {"shopBack", {"MainPanel"}, {"StorePanel"}, {"showInterstitialAd_WithTimer(1)"}},
        {"ShowProfilePanel", {"ProfilePanel"}, {}, {"ShowLargeBanner(1)"}},
        {"HideProfilePanel", {"MainPanel"}, {"ProfilePanel"}, {"showInterstitialAd_WithTimer(1)"}},
        {"ShowQuitPanel", {"QuitPanel"}, {"MainPanel"}, {"ShowLargeBanner(1)"}},
        {"ExitNo", {"MainPanel"}, {"QuitPanel"}, {"showInterstitialAd_WithTimer(1)"}},
        {"Btn_Play", {"ModesPanel"}, {"MainPanel"}, {}},
        {"SelectMode1",
         {"LevelsPanel", "CurrentLevelSpecsPanel"},
         {"ModesPanel", "LevelSelectionLoading"},
         {}},
        {"LevelsPanelBack",
         {"ModesPanel", "AllModeSpecPanel"},
         {"LevelsPanel", "CurrentLevelSpecsPanel"},
         {"showInterstitialAd_WithTimer(1)"}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        // Cleared before each tap, or a request made by an earlier step would satisfy this one.
        log.clear();
        tap(c.tap);
        for (const char* name : c.shown) EXPECT_TRUE(shown(name)) << name;
        // A hidden panel must be switched off itself; being under an inactive parent is not
        // enough. The shown ones need their parents active as well.
        for (const char* name : c.hidden) EXPECT_FALSE(object(name).activeSelf()) << name;
        for (const char* request : c.ads) EXPECT_TRUE(askedAds(request)) << request;
    }
}

TEST_F(MainMenu, TheStageStepsComeBackToTheModes) {
    open();
    // Called directly from the home panel, without passing the modes page, yet the back button
    // still turns the modes page on.
    main->ShowStagesPanel();
    EXPECT_TRUE(object("StagesPanel").activeSelf());
    EXPECT_TRUE(object("StartGameButtonPanel").activeSelf());
    EXPECT_TRUE(object("StageSpecs1").activeSelf()) << "no stage was shown yet: the first is";
    tap("StagesPanelBack");
    EXPECT_FALSE(object("StagesPanel").activeSelf());
    EXPECT_TRUE(object("ModesPanel").activeSelf());
}

// The large banner that the store's back button schedules under the settings page comes 0.7 s
// later unless the settings page is left first.
TEST_F(MainMenu, TheDelayedLargeBannerAndItsCancellation) {
    open();
    for (bool leaveSettings : {false, true}) {
        SCOPED_TRACE(leaveSettings);
        tap("ShowSettingsPanel");
        // Switched on by hand because the ShowStorePanel button would hide the settings page, and
        // the banner is scheduled only with settings still open beneath the store.
        object("StorePanel").setActive(true);
        tap("shopBack");
        // Opening settings already asked for the same large banner at once; that entry must go, or
        // the delayed one could not be told apart.
        log.clear();
        if (leaveSettings) tap("SettingBack");
        log.clear();
        run(0.75);
        EXPECT_EQ(askedAds("ShowLargeBanner(1)"), !leaveSettings);
        // Returns to the home panel so that the second pass can open settings again.
        if (!leaveSettings) tap("SettingBack");
    }
}

TEST_F(MainMenu, OpeningALevelStoresItsSelectionAndLoadsTheLoadingScene) {
    // Level 6 has to be unlocked for its button to be used; 12 leaves it well inside the open
    // range.
    store.setInt("UnlockedLevels", 12);
    open();
    tap("Btn_Play");
    tap("SelectMode1");
    tap("SelectLevel6");
    tap("OpenLevel");
    // Everything is in the store before another frame runs, so the next scene finds it there. The
    // load itself comes between 0.2 and 0.3 s after the tap.
    EXPECT_EQ(store.getInt("CurrentLevel"), 6);
    EXPECT_EQ(store.getInt("ModeSelected"), 1);
    EXPECT_EQ(store.getInt("SelectedModeIndex"), 1) << "level 6 is two-way";
    EXPECT_EQ(store.getInt("CurrentStageSelected"), 0);
    EXPECT_EQ(store.getInt("CurrentTimeSelected"), 2) << "evening, as the stages panel stores it";
    EXPECT_FLOAT_EQ(store.getFloat("TrafficDensity"), 1.25f);
    run(0.2);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), Scene::MainMenu);
    run(0.1);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), Scene::Loading);
}

TEST_F(MainMenu, OpeningWithNoSelectedLevelStillLoadsTheStoredLevelInTheLevelsMode) {
    store.setInt("CurrentLevel", 4);
    store.setInt("ModeSelected", 3);
    open();
    // With no selection, OpenLevel() falls back to the stored level 4 and copies it into
    // SelectedLevel. The stored mode 3 is replaced by 1, or the level would be started under
    // another mode.
    levels->SelectedLevel = 0;
    main->OpenLevel();
    EXPECT_EQ(store.getInt("CurrentLevel"), 4);
    EXPECT_EQ(store.getInt("ModeSelected"), 1);
    EXPECT_EQ(levels->SelectedLevel, 4);
    run(0.3);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), Scene::Loading);
}

TEST_F(MainMenu, StartingAnOpenModeStoresTheChoicesOfTheModesAndStages) {
    open();
    // These stand in for the choices of the other pages and must be set after open(), which
    // provides the manager they belong to. Direction 2 and stage 3 are stored one lower, as 1 and
    // 2, while mode 3 and time 3 are stored unchanged.
    main->peers.ModeSelected = [] { return 3; };
    main->peers.DirectionSelected = [] { return 2; };
    main->peers.CurrentStageSelected = [] { return 3; };
    main->peers.CurrentTimeSelected = [] { return 3; };
    main->StartGame();
    EXPECT_EQ(store.getInt("ModeSelected"), 3);
    EXPECT_EQ(store.getInt("SelectedModeIndex"), 1);
    EXPECT_EQ(store.getInt("CurrentStageSelected"), 2);
    EXPECT_EQ(store.getInt("CurrentTimeSelected"), 3);
    // Two writes go to the same key and the later one, an int, is what remains.
    EXPECT_EQ(store.getInt("TrafficDensity"), 2) << "the float 1.2, then the int 2";
    EXPECT_TRUE(shown("LoadingPanel"));
    EXPECT_TRUE(askedAds("HideSmallBanner()"));
    // Here the load comes about two seconds after the start, much later than when a level is
    // opened.
    run(1.9);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), Scene::MainMenu);
    run(0.2);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), Scene::Loading);
}

TEST_F(MainMenu, TheTrafficSliderStoresAWholeNumberAndShowsAPercentage) {
    open();
    main->ShowTrafficDensityPanel();
    EXPECT_TRUE(shown("TrafficDensityPanel"));
    // Setting the value is enough to store and print it, with no frame in between; each whole step
    // counts as ten percent, so 7 prints 70%. Objects are found by name, so the spelling has to
    // match the scene's.
    object("TrafficDensiytSlider").getComponent<Slider>()->setValue(7.0f);
    EXPECT_EQ(store.getInt("TrafficDensity"), 7);
    EXPECT_EQ(text("TrafficDensityText"), "70%");
}

TEST_F(MainMenu, TheFreeCoinsButtonShakesEveryTwoSeconds) {
    open();
    GameObject& coins = object("FreeCoins");
    // Taken before the first shake. After it the button must be back at exactly this position, so
    // repeated shakes cannot make it drift.
    const Vec2 rest = coins.rect().anchoredPosition;
    run(2.1);
    EXPECT_NE(coins.rect().anchoredPosition, rest);
    run(0.3);
    EXPECT_EQ(coins.rect().anchoredPosition, rest);
}

TEST_F(MainMenu, LinksOpenTheStorePagesAndThePrivacyPolicy) {
    std::vector<std::string> opened;
    // The opener records the address in place of opening it, and holds a reference to the local
    // list, which must outlive every tap below.
    engine.device().setLinkOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    engine.device().facts().appIdentifier = "com.nearmiss.game";
    open();
    tap("ShowProfilePanel");
    tap("MoreGames");
    tap("RateUs");
    tap("PrivacyPolicy");
    // Stops here on a wrong count, since the lines below index the list.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_NE(opened[0].find("/store/apps/developer?id=Near%20Miss%20Games"), std::string::npos);
    EXPECT_NE(opened[1].find("/store/apps/details?id=com.nearmiss.game"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(opened[2].rfind("https://", 0), 0u);
}

// A player's menu offers none of the debug actions; the command line's flag adds them.
TEST_F(MainMenu, DebugActionsOnlyWithTheDebugFlag) {
    const char* actions[] = {"Debugger",         "Maxdebug",        "_GIveFakeXP",
                             "DTIncreaseLevel",  "DTDecreaseLevel", "UnlockAllGame",
                             "ClearAllSavedData"};
    open();
    // Finding inactive objects works too, so a null result means that the button was never built
    // and is not merely hidden.
    for (const char* name : actions) EXPECT_EQ(engine.world().find(name), nullptr) << name;
    EXPECT_EQ(engine.world().find("DebugPanel"), nullptr);

    // The flag has an effect when the scene is built, so the menu is opened a second time.
    engine.services().debugActions = true;
    store.setInt("Coins", 500);
    open();
    for (const char* name : actions) EXPECT_TRUE(shown(name)) << name;
    tap("_GIveFakeXP");
    EXPECT_EQ(store.getInt("XP"), 55000);
    EXPECT_EQ(text("PlayerLevelNumberText"), "LVL - 500");
    tap("ClearAllSavedData");
    // The labels follow the cleared store at once, without reloading the scene: no coins and level
    // 1.
    EXPECT_FALSE(store.hasKey("Coins"));
    EXPECT_EQ(text("CoinsText"), "0");
    EXPECT_EQ(text("PlayerLevelNumberText"), "LVL - 1");
}

TEST_F(MainMenu, TheBackKeyClosesTheTopMostDialog) {
    open();
    // The walk depends on this dialog being open: the first press closes it, the second raises the
    // quit question and the third dismisses that. Each press returns true because something
    // handled it.
    ASSERT_TRUE(shown("CrossPromotionPanel"));
    EXPECT_TRUE(BackKey::press(engine.world()));
    EXPECT_FALSE(shown("CrossPromotionPanel"));
    EXPECT_TRUE(BackKey::press(engine.world()));
    EXPECT_TRUE(shown("QuitPanel")) << "on the home panel the back key asks whether to quit";
    EXPECT_TRUE(BackKey::press(engine.world()));
    EXPECT_FALSE(shown("QuitPanel"));
    EXPECT_TRUE(shown("MainPanel"));
}

}  // namespace
}  // namespace nm
