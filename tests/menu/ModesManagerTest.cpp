/*
 * Checks how modes and stage times open with the player level, how a direction is chosen and
 * stored, and which panel follows a choice. The tests write preferences to the store, call a
 * manager method, and compare the stored values and the visible objects, the latter mostly as
 * strings of '1' for shown and '.' for hidden. Only the menu visit test calls start(), since
 * startup raises the player level and would wipe out the level each of the others depends on. The
 * last test builds its own ModeHandler beside the fixture's objects.
 */
#include <gtest/gtest.h>

#include <functional>

#include "menu/ModeHandler.h"
#include "menu/ModesFixture.h"
#include "platform/Debug.h"

namespace nm {
namespace {

using test::ModesTest;

// Which of the six mode-direction locks are shown: endless, time trial, free ride, one-way
// then two-way each.
std::string modeLocks(ModesTest& t) {
    // The marks follow the order of the list below, so ".1.111" means that endless one-way and
    // time trial one-way are open and the other four are locked.
    std::string marks;
    for (const char* lock : {"EndlessOneWayLock", "EndlessTwoWayLock", "TimeTrialOneWayLock",
                             "TimeTrialTwoWayLock", "FreeRideOneWayLock", "FreeRideTwoWayLock"}) {
        marks += t.shown(lock) ? '1' : '.';
    }
    return marks;
}

TEST_F(ModesTest, ModesOpenByPlayerLevel) {
    const struct {
        // Neighbouring levels pin a threshold: 1 and 2 for endless, 5 and 6 for time trial, 13 and
        // 14 for free ride, 31 and 32 for free ride two-way. A stage-select button follows its
        // mode's one-way lock, so the two-way locks opening later do not change it.
        int level;
        const char* locks;
        bool endless, timeTrial, freeRide;  // stage-select buttons usable
    } cases[] = {
        {1, "111111", false, false, false}, {2, ".11111", true, false, false},
        {5, ".11111", true, false, false},  {6, ".1.111", true, true, false},
        {13, ".1.111", true, true, false},  {14, ".1.1.1", true, true, true},
        {20, "...1.1", true, true, true},   {24, ".....1", true, true, true},
        {31, ".....1", true, true, true},   {32, "......", true, true, true},
    };
    // Nothing is reset between rows, and the levels rise, so each row starts from the locks and
    // keys the previous one left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        store.setInt("PlayerLevel", c.level);
        modes->UnlockModes();
        EXPECT_EQ(modes->PlayerLevel, c.level);
        EXPECT_EQ(modeLocks(*this), c.locks);
        // The key is named after the lock, but a stored 1 means that the direction is open.
        EXPECT_EQ(store.getInt("EndlessOneWayLock"), c.endless ? 1 : 0);
        EXPECT_EQ(usable("EndlessStageSelectButton"), c.endless);
        EXPECT_EQ(usable("TimeTrialStageSelectButton"), c.timeTrial);
        EXPECT_EQ(usable("FreeRideStageSelectButton"), c.freeRide);
    }
    EXPECT_EQ(store.getInt("FreeRideTwoWayLock"), 1);
}

TEST_F(ModesTest, StageTimesOpenByPlayerLevel) {
    // Locks shown, stage 1 noon, evening, night, then stage 2 and 3.
    const struct {
        // Times do not open in the order of the marks. At 12 the fourth mark, stage 2 noon, is
        // open while the third, stage 1 night, is still locked until 16; at 22 stage 3 noon is
        // open before stage 2 night.
        int level;
        const char* locks;
    } cases[] = {
        {1, ".11111111"},  {9, ".11111111"},  {10, "..1111111"}, {12, "..1.11111"},
        {15, "..1.11111"}, {16, "....11111"}, {22, ".....1.11"}, {36, "........."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        store.setInt("PlayerLevel", c.level);
        stages->UnlockStagesTimes();
        EXPECT_EQ(pattern("StageTimeLock", 9), c.locks);
    }
}

TEST_F(ModesTest, EveryMenuVisitOpensEverythingAndShowsTheHighScores) {
    // Level 3 lies between the rows for 2 and 5 above, which open endless one-way alone, so
    // everything found open below comes from startup replacing the level.
    store.setInt("PlayerLevel", 3);
    store.setInt("TimeTrialHighScore", 1234);
    start();
    EXPECT_EQ(store.getInt("PlayerLevel"), 60);
    EXPECT_EQ(modeLocks(*this), "......");
    EXPECT_EQ(pattern("StageTimeLock", 9), ".........");
    for (const char* key : {"EndlessOneWayLock", "EndlessTwoWayLock", "TimeTrialOneWayLock",
                            "TimeTrialTwoWayLock", "FreeRideOneWayLock", "FreeRideTwoWayLock"}) {
        EXPECT_EQ(store.getInt(key), 1) << key;
    }
    EXPECT_TRUE(usable("FreeRideStageSelectButton"));
    // A mode without a stored score shows dashes, not 0; only the time trial score was stored
    // above.
    EXPECT_EQ(label("EndlessHighScoreText"), "---");
    EXPECT_EQ(label("TimeTrialHighScoreText"), "1234");
    EXPECT_EQ(label("FreeRideHighScoreText"), "---");
    EXPECT_EQ(pattern("ModeSpecs", 4), "1...");
    EXPECT_TRUE(shown("SelectDirectionPanel"));
    // The fixture leaves these shown, so all three being hidden is the work of startup: no stage
    // is picked yet.
    EXPECT_EQ(pattern("StageSpecs", 3), "...");
    EXPECT_EQ(pattern("CurrentStage", 3), "...");
}

TEST_F(ModesTest, ADirectionIsStoredOnlyForAnOpenMode) {
    const struct {
        int mode;
        // Holds a pointer to a member function; std::function calls it on the manager passed as
        // its first argument.
        std::function<void(ModesManager&, int)> select;
        const char *oneWayKey, *directionKey, *oneWayGlow, *twoWayGlow;
    } cases[] = {
        {2, &ModesManager::SelectEndlessModesDirection, "EndlessOneWayLock",
         "EndlessModesDirection", "CurrentEndlessOneWayGlow", "CurrentEndlessTwoWayGlow"},
        {3, &ModesManager::SelectTimeTrialModesDirection, "TimeTrialOneWayLock",
         "TimeTrialModesDirection", "CurrentTimeTrialOneWayGlow", "CurrentTimeTrialTwoWayGlow"},
        {4, &ModesManager::SelectFreeRideModesDirection, "FreeRideOneWayLock",
         "FreeRideModesDirection", "CurrentFreeRideOneWayGlow", "CurrentFreeRideTwoWayGlow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Removes the keys left by the previous case, so that this mode counts as locked again.
        // That case also ended with the two-way label hidden, which the check below relies on.
        store.deleteAll();
        c.select(*modes, 2);
        EXPECT_FALSE(store.hasKey(c.directionKey));
        EXPECT_FALSE(shown(c.twoWayGlow));
        EXPECT_FALSE(shown("TwoWayTextLabel"));
        // The selection in memory changes even for a locked mode; only the stored key, the glow
        // and the label are held back.
        EXPECT_EQ(modes->DirectionSelected, 2);

        // The one-way key alone opens the mode for this call: direction 2 is accepted without the
        // two-way key being set.
        store.setInt(c.oneWayKey, 1);
        c.select(*modes, 2);
        EXPECT_EQ(store.getInt(c.directionKey), 2);
        EXPECT_TRUE(shown(c.twoWayGlow));
        EXPECT_TRUE(shown("TwoWayTextLabel"));
        EXPECT_FALSE(shown("OneWayTextLabel"));

        // Showing the mode picks its one-way road.
        modes->ShowModes(c.mode);
        // ModeSelected is static and outlives this test's ModesManager, so it is read only after a
        // call that sets it.
        EXPECT_EQ(ModesManager::ModeSelected, c.mode);
        // Mode 3 replaces the character at index 2 and gives "..1.", meaning that the panel of
        // that mode is the only one shown.
        EXPECT_EQ(pattern("ModeSpecs", 4), std::string(4, '.').replace(c.mode - 1, 1, "1"));
        EXPECT_EQ(pattern("SelectDirections", 4), std::string(4, '.').replace(c.mode - 1, 1, "1"));
        // Replaces the 2 stored a few lines above, so a direction chosen earlier does not survive
        // showing the mode again.
        EXPECT_EQ(store.getInt(c.directionKey), 1);
        EXPECT_EQ(modes->DirectionSelected, 1);
        EXPECT_TRUE(shown(c.oneWayGlow));
        EXPECT_FALSE(shown(c.twoWayGlow));
        EXPECT_TRUE(shown("OneWayTextLabel"));
        EXPECT_FALSE(shown("TwoWayTextLabel"));
        EXPECT_TRUE(shown("AllModeSpecPanel"));
    }
}

TEST_F(ModesTest, LeavingTheModesGoesToTheLevelsOrTheStagesAndAsksForAnAd) {
    // Created before the first call so that the messages of all three SelectMode() calls are
    // counted.
    LogCapture log;
    modes->SelectMode(1);
    EXPECT_EQ(ModesManager::ModeSelected, 1);
    EXPECT_FALSE(shown("ModesPanel"));
    EXPECT_TRUE(shown("LevelsPanel"));
    EXPECT_FALSE(shown("AllModeSpecPanel"));
    EXPECT_TRUE(shown("CurrentLevelSpecsPanel"));
    EXPECT_FALSE(shown("StagesPanel"));

    // The previous call hid the panel; showing it again makes the next check prove that mode 3
    // hides it too.
    object("ModesPanel").setActive(true);
    modes->SelectMode(3);
    EXPECT_FALSE(shown("ModesPanel"));
    EXPECT_TRUE(shown("StagesPanel"));

    object("ModesPanel").setActive(true);
    // No panel belongs to mode 7. The number is still recorded and the ad is still asked for, but
    // the modes panel stays open.
    modes->SelectMode(7);
    EXPECT_EQ(ModesManager::ModeSelected, 7);
    EXPECT_TRUE(shown("ModesPanel"));
    EXPECT_EQ(log.count("AdsManager.Instance is empty: showInterstitialAd skipped"), 3);
}

TEST_F(ModesTest, AStageStartsOnlyWhenItsNoonIsOpen) {
    // At level 15 the open times are stage 1 noon and evening and stage 2 noon, so stage 2 can
    // start and stage 3 cannot.
    store.setInt("PlayerLevel", 15);
    stages->UnlockStagesTimes();
    stages->ShowStagesSpecsPanels(2);
    EXPECT_EQ(stages->CurrentStageSelected, 2);
    EXPECT_EQ(pattern("StageSpecs", 3), ".1.");
    EXPECT_EQ(pattern("CurrentStage", 3), ".1.");
    EXPECT_TRUE(usable("StartGameButton"));
    EXPECT_EQ(stages->CurrentTimeSelected, 1);
    EXPECT_EQ(pattern("TimeOfDay", 3), "1..");
    // Glows are numbered (stage - 1) * 3 + time: stage 2 noon is 3 + 1 = 4, and time 3 below moves
    // the glow to 6.
    EXPECT_EQ(pattern("StageTimeGlow", 9), "...1.....");
    stages->SelectTime(3);
    EXPECT_EQ(pattern("TimeOfDay", 3), "..1");
    EXPECT_EQ(pattern("StageTimeGlow", 9), ".....1...");

    // Stage 3 noon is locked, so the start button goes off and no time of day is shown. The stage
    // highlight still moves, and the selected time keeps the 3 from the last SelectTime().
    stages->ShowStagesSpecsPanels(3);
    EXPECT_FALSE(usable("StartGameButton"));
    EXPECT_EQ(stages->CurrentTimeSelected, 3);
    EXPECT_EQ(pattern("TimeOfDay", 3), "...");
    EXPECT_EQ(pattern("CurrentStage", 3), "..1");

    // There are nine glows, so number 10 matches none and the call leaves the whole row hidden.
    stages->SetCurrentTimeGlow(10);
    EXPECT_EQ(pattern("StageTimeGlow", 9), ".........");
}

TEST_F(ModesTest, AModeHandlerOpensItsButtonAfterFiveCompletedLevels) {
    GameObject& holder = engine.world().create("ModeHandler");
    // Inactive while the handler is added and wired, so its first activation happens in the loop
    // with the fields already set.
    holder.setActive(false);
    auto& handler = holder.addComponent<ModeHandler>();
    handler.modeBtn = &engine.world().create("GuardedMode").addComponent<Button>();
    handler.textImage = &engine.world().create("NotYetAvailable");
    // The -1 row stores nothing and covers a missing key; 4 and 5 sit on either side of the
    // threshold.
    for (const auto& [completed, open] : {std::pair{-1, false}, {4, false}, {5, true}}) {
        SCOPED_TRACE(completed);
        if (completed >= 0) store.setInt("levelCompleted", completed);
        // No frame is run before the checks, so the handler must read the key and update both
        // objects within the activation itself.
        holder.setActive(true);
        EXPECT_EQ(usable("GuardedMode"), open);
        EXPECT_EQ(shown("NotYetAvailable"), !open);
        // Turning the holder off makes the next setActive(true) a new activation, which reads the
        // key again.
        holder.setActive(false);
    }
}

}  // namespace
}  // namespace nm
