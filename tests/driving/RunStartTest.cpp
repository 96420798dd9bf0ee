/*
 * Loads the gameplay scene from values put in the store and checks what the start of a run makes
 * of them: panels shown, events sent, keys written and manager flags set. Each test follows the
 * same order, since the store and the chosen mode or level have to be in place before load() reads
 * them. Later steps move the clock with run() to reach the countdown's end, the delayed look-ups
 * and the frame step. The last tests call the manager's own methods on a scene that is already
 * loaded.
 */
#include <gtest/gtest.h>

#include "driving/GameplayFixture.h"
#include "driving/LevelCatalog.h"
#include "packages/traffic/TrafficSpawner.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"

namespace nm {
namespace {

using RunStart = test::GameplayTest;

TEST_F(RunStart, OnlyTheFirstLevelHidesTheCountdown) {
    for (int level = 1; level <= 60; ++level) {
        // The level is chosen before each load, so every pass starts a new run and the manager has
        // to report that same number back.
        selectLevel(level);
        load();
        EXPECT_EQ(shown("CountdownTimer"), level != 1) << "level " << level;
        EXPECT_EQ(manager->CurrentLevel, level);
    }
}

TEST_F(RunStart, EveryModeUnlocksAllModesAndStartsItsDisplay) {
    // One row holds a mode, the event its start sends and which of five displays it shows; the
    // row's values are compared one by one after the load.
    struct Case {
        int mode;
        const char* event;
        bool progress, countdown, overtakes, objective, hits;
    };
    const Case cases[] = {
        // In the campaign the overtakes strip stays; its mission shows what is inside.
        {1, "GameStart_V5", true, true, true, true, false},
        {2, "Endless_V5", false, false, false, false, true},
        {3, "TimeTrail_V5", false, true, false, false, false},
        {4, "FreeMode_V5", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Wiping the store per case means the unlock and tutorial flags checked below come from
        // this case and not from the one before it.
        store.deleteAll();
        selectMode(c.mode);
        // Level 3 is stored for every mode, but the campaign alone takes it up; the others are
        // expected to report level 0. Level 1 would not do here, because it hides the countdown
        // that the campaign row expects.
        store.setInt("CurrentLevel", 3);
        load();
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(store.getInt("UnlockAllModes"), 1);
        EXPECT_EQ(store.getInt("tutorialArrows"), 1);
        EXPECT_TRUE(sent(c.event));
        EXPECT_EQ(sent("GamePlayStart_V5"), c.mode == 1);
        EXPECT_EQ(shown("LevelProgressBar"), c.progress);
        EXPECT_EQ(shown("CountdownTimer"), c.countdown);
        EXPECT_EQ(shown("OvertakesLeft"), c.overtakes);
        EXPECT_EQ(shown("levelObjectivePanel"), c.objective);
        EXPECT_EQ(shown("hitCountPanel"), c.hits);
        // A run can fail in mode 1 alone and can end in game over in mode 2 alone, so modes 3 and
        // 4 expect both flags to be false.
        EXPECT_EQ(manager->canFail, c.mode == 1);
        EXPECT_EQ(manager->canGAmeOver, c.mode == 2);
        EXPECT_EQ(manager->CurrentLevel, c.mode == 1 ? 3 : 0);
        EXPECT_TRUE(manager->canGiveXP);
    }
    // Each open mode counts its runs.
    selectMode(2);
    load();
    load();
    // The last wipe came before the mode 4 case. The two loads above therefore give the endless
    // counter 2, while the free mode counter still holds the 1 from that case's load.
    EXPECT_EQ(store.getInt("EndlessModeV"), 2);
    EXPECT_EQ(store.getInt("FreeModeV"), 1);
}

TEST_F(RunStart, TheStoredGasChoiceIsRestoredAndStoredAsAPair) {
    // A stored RaceManual of 1 means automatic gas: the run starts with isRaceAutomatic true and
    // no gas button. The key reads the opposite way to its name, so take care when writing it.
    store.setInt("RaceManual", 1);
    selectLevel(2);
    load();
    EXPECT_TRUE(manager->isRaceAutomatic);
    EXPECT_FALSE(shown("GasButton"));
    EXPECT_TRUE(shown("tickAutomatic"));
    EXPECT_FALSE(shown("tickManual"));
    EXPECT_EQ(store.getInt("RaceManual"), 1);
    // The default of -1 tells a stored 0 from a key that was never written; RaceAutomatic has to
    // be stored as the opposite of RaceManual.
    EXPECT_EQ(store.getInt("RaceAutomatic", -1), 0);
    EXPECT_EQ(object("RightTurnButton").rect().anchorMin, (Vec2{1.0f, 0.0f}))
        << "without gas the right turn takes the gas control's corner";

    // The second load starts from the other choice, so the button, the pair of keys and the anchor
    // all have to swap back.
    store.setInt("RaceManual", 0);
    load();
    EXPECT_FALSE(manager->isRaceAutomatic);
    EXPECT_TRUE(shown("GasButton"));
    EXPECT_EQ(store.getInt("RaceManual", -1), 0);
    EXPECT_EQ(store.getInt("RaceAutomatic"), 1);
    EXPECT_EQ(object("RightTurnButton").rect().anchorMin, (Vec2{0.0f, 0.0f}));
}

// The controls give full throttle in automatic mode, with no finger on the gas.
TEST_F(RunStart, AutomaticGasDrivesTheCarOnceTheControlsShow) {
    store.setInt("RaceManual", 1);
    selectLevel(2);
    load();
    // Stops a tenth of a second short of the countdown's end, where automatic gas must not have
    // moved the car yet.
    run(kCountdownEnds - 0.1);
    EXPECT_EQ(handler()->distance, 0.0f) << "the car waits for the countdown";
    run(5.0);
    EXPECT_TRUE(visible("ControlsPanel"));
    EXPECT_GT(handler()->distance, 0.05f);
}

TEST_F(RunStart, SkipButtonsOnlyInCampaignRunsBelowTheLastLevel) {
    struct Case {
        int mode;
        int level;
        bool offered;
    };
    // Levels 59 and 60 sit on either side of the limit, as there is no level after 60 to skip to.
    // Level 5 would qualify in the campaign, so in modes 2 to 4 it is the mode that withholds the
    // buttons.
    for (const Case c : {Case{1, 1, true}, Case{1, 59, true}, Case{1, 60, false}, Case{2, 5, false},
                         Case{3, 5, false}, Case{4, 5, false}}) {
        selectMode(c.mode);
        store.setInt("CurrentLevel", c.level);
        load();
        EXPECT_EQ(shown("skipLevelButton"), c.offered) << c.mode << " " << c.level;
        EXPECT_EQ(shown("skipLevelButton1"), c.offered) << c.mode << " " << c.level;
    }
}

TEST_F(RunStart, PanelsAndScreenAtTheStart) {
    store.setInt("nitro", 1);
    selectLevel(4);
    load();
    EXPECT_FALSE(shown("LevelClearPanel"));
    EXPECT_FALSE(shown("LevelFailPanel"));
    EXPECT_FALSE(shown("RevivePanel"));
    EXPECT_TRUE(visible("LoadingPanel"));
    EXPECT_FALSE(shown("StaticLoadingPanel"));
    EXPECT_TRUE(visible("GameplayCanvasParent"));
    EXPECT_TRUE(shown("nitroRewardBtn"));
    // The clear panel's bar has to start empty.
    EXPECT_EQ(object("LevelClearFillBar").getComponent<Image>()->fillAmount(), 0.0f);
    EXPECT_TRUE(engine.device().facts().screenNeverSleeps);
    EXPECT_EQ(Time::timeScale(), 1.0);
}

// The player's car is looked up 5 s in and the traffic 15 s in, the whole pool at once.
TEST_F(RunStart, LookUpsAndTheGameplayCanvasComeOnTime) {
    selectLevel(3);
    load();
    // The steps straddle the two moments: 4.9 s is just before the first and 5.1 s just after it;
    // 9.8 s more makes 14.9 s, and the last 0.2 s passes 15 s.
    run(4.9);
    EXPECT_EQ(manager->PlayerCar, nullptr);
    EXPECT_FALSE(visible("gamePlayCanvas"));
    run(0.2);
    // The manager must hold the very object that carries the handler, not merely some car, hence
    // the comparison of addresses.
    EXPECT_EQ(manager->PlayerCar, &handler()->gameObject());
    EXPECT_TRUE(visible("gamePlayCanvas"));
    EXPECT_TRUE(visible("GamePlayStaticPanel"));
    EXPECT_FALSE(visible("LoadingPanel"));
    run(9.8);
    EXPECT_FALSE(manager->isTrafficCarsFind);
    run(0.2);
    EXPECT_TRUE(manager->isTrafficCarsFind);
    EXPECT_EQ(manager->traffic_Car.size(), TrafficSpawner::instance.get()->vehicles().size());
}

TEST_F(RunStart, TheFrameStepSumsGameTimeAndFindsTheSoundHolder) {
    selectLevel(2);
    load();
    ASSERT_NE(manager->AllAudioSources, nullptr);
    EXPECT_EQ(manager->AllAudioSources->name(), "All Audio Sources");
    // The sound holder is a child of the player's car object, so it has to be looked up under the
    // car of the current run.
    EXPECT_EQ(manager->AllAudioSources->parent(), &handler()->gameObject());
    const float before = manager->timeTookFloat;
    // At half speed, 2 s of running adds 2.0 * 0.5 = 1 s of game time. The tolerance leaves room
    // for the sum being made in whole frames.
    Time::setTimeScale(0.5);
    run(2.0);
    EXPECT_NEAR(manager->timeTookFloat - before, 1.0f, 0.02f);
}

TEST_F(RunStart, NearMissesOfThePackageCountInTheRun) {
    selectLevel(20);
    load(true);
    run(120.0);
    // Two minutes of traffic must give at least one near miss, or the equality below would hold as
    // 0 == 0.
    EXPECT_GT(handler()->nearMisses, 0);
    EXPECT_EQ(manager->TotalNearMisses, handler()->nearMisses);
}

TEST_F(RunStart, TheLevelRecordBecomesTheNextSelection) {
    selectLevel(2);
    load();
    // Levels count from 1 and records from 0, so level 15 uses credentials[14].
    manager->CurrentLevel = 15;
    manager->SetLevelCredentials();
    const LevelCredentials& level = LevelCatalog::shipped().credentials[14];
    EXPECT_EQ(store.getInt("SelectedModeIndex"), static_cast<int>(level.LevelDirectionWays));
    EXPECT_EQ(store.getInt("CurrentStageSelected"), static_cast<int>(level.LevelStages));
    // The time of day is stored one higher than its enum value, unlike the direction and the
    // stage, which are stored as they are.
    EXPECT_EQ(store.getInt("CurrentTimeSelected"), static_cast<int>(level.LevelTimeOfDay) + 1);
    EXPECT_EQ(store.getInt("ModeSelected"), 1);

    LogCapture log;
    // A known stage is stored first, so that level 61, which has no record, can be seen to leave
    // the selection alone.
    store.setInt("CurrentStageSelected", 2);
    manager->CurrentLevel = 61;
    manager->SetLevelCredentials();
    EXPECT_EQ(store.getInt("CurrentStageSelected"), 2);
    EXPECT_TRUE(log.contains("No level record for level 61: selection not stored"));
}

TEST_F(RunStart, TheEndOfTheCountdownShowsTheControlsAndStopsTheRunsRoutines) {
    selectLevel(2);
    load();
    // Both panels are hidden by hand, so their being shown at the end has to come from
    // EnableGameplayPanel().
    object("GameplayPanel").setActive(false);
    object("ControlsPanel").setActive(false);
    bool finished = false;
    // The flag is passed as a parameter and not captured: the lambda object is gone after this
    // statement, while the coroutine keeps its own copy of the reference and may resume later.
    manager->startRoutine([](bool& done) -> Routine {
        co_await WaitForSeconds{1.0};
        done = true;
    }(finished));
    manager->EnableGameplayPanel();
    // Two seconds is past the routine's 1 s wait, so a flag that is still false means the routine
    // was stopped and not just late.
    run(2.0);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(shown("GameplayPanel"));
    EXPECT_TRUE(shown("ControlsPanel"));
}

}  // namespace
}  // namespace nm
