/*
 * Checks how a mission runs and ends: its clock, its overtake count, the checkpoints and finish
 * placed on the road, and the rule that an outcome happens once. Tests load a level and either let
 * time pass, raise near-miss events, move the car or let the autopilot drive. They then read the
 * labels, the mission's checkProgress flag and the stored experience, where 50 marks a clear and
 * 10 a fail. Checkpoints and the finish are placed 3 s after the load, so tests that need them run
 * past that moment first.
 */
#include <gtest/gtest.h>

#include "driving/CheckPoint.h"
#include "driving/CheckPointSpawnManager.h"
#include "driving/LevelClearPoint.h"
#include "driving/OutcomeFixture.h"
#include "driving/TimeTrialManager.h"
#include "platform/ui/Image.h"

namespace nm {
namespace {

// nearMiss() raises the player's event directly, so no traffic has to pass close by. placed()
// counts objects by name and gives 0 when there are none, where object() would report a failure.
struct Mission : test::OutcomeTest {
    float clockFill() { return object("CountDownClock").getComponent<Image>()->fillAmount(); }
    size_t placed(std::string_view name) { return engine.world().findAll(name).size(); }
    void nearMiss() { handler()->onNearMiss.emit(*handler()); }
};

TEST_F(Mission, TheReachClockShowsItsSecondsInPairsOfDigits) {
    selectLevel(2);
    load();
    frames(1);
    // The clock is not in minutes: the level's 205 s are written as the digits 02 and 05.
    EXPECT_EQ(text("CountDownTimerText"), "00:02:05");
    EXPECT_EQ(text("CurrentLevelObjectiveText"),
              "2. " + manager->LevelCredentials[1].LevelsMissionDescription);
    EXPECT_TRUE(shown("LevelProgressPanel"));
}

TEST_F(Mission, TheFirstLevelHasNoClockAndEndsOnlyAtItsFinish) {
    selectLevel(1);
    load();
    run(30.0);
    EXPECT_FALSE(visible("CountDownTimerText"));
    EXPECT_TRUE(visible("LevelProgressBar"));
    EXPECT_TRUE(mission().checkProgress);
    EXPECT_GE(placed("LevelClearPoint"), 1u);
}

TEST_F(Mission, AnOvertakeLevelClearsAtTheFifthNearMiss) {
    selectLevel(20);
    load();
    // Four of the five leave one to go, and the mission must still be running; this pins the clear
    // to the fifth.
    for (int i = 0; i < 4; ++i) nearMiss();
    frames(2);
    EXPECT_EQ(text("OvertakesLeftText"), "1");
    EXPECT_TRUE(mission().checkProgress);
    nearMiss();
    frames(2);
    EXPECT_EQ(text("OvertakesLeftText"), "0");
    EXPECT_FALSE(mission().checkProgress) << "the clear started";
    EXPECT_EQ(store.getInt("XP"), 50);
}

// The checkpoint gives 10 s and the 50 near misses 0.1 s apiece, together 15 s. That makes 170 s
// of the level's 155 s, shown as 01:70, and the clock's fill stops at 1.
TEST_F(Mission, CheckpointsAndNearMissesAddTime) {
    selectLevel(4);  // 155 s
    load();
    frames(1);
    // Read just before the bonuses, with no frame run until the difference is checked, so the
    // countdown cannot blur it.
    const float before = mission().TimeTook;
    manager->CheckPointReached(10);
    EXPECT_EQ(text("BonusTimeText"), "+10");
    for (int i = 0; i < 50; ++i) nearMiss();
    // The label shows the latest bonus, not the sum.
    EXPECT_EQ(text("BonusTimeText"), "+0.1");
    EXPECT_NEAR(mission().TimeTook - before, 15.0f, 0.001f);
    EXPECT_FALSE(visible("TimeTrialBonusTimeText")) << "the time trial's own stays hidden";
    frames(3);
    EXPECT_EQ(text("CountDownTimerText"), "00:01:70");
    EXPECT_EQ(clockFill(), 1.0f) << "over full shows full";
}

TEST_F(Mission, TheCountdownFailsTheLevelOnce) {
    selectLevel(18);  // 60 s and a car that never moves
    load();
    // The 60 s count from the load, with the loading panel and start countdown included: no fail
    // after 59 s, a fail by 61 s.
    run(59.0);
    EXPECT_FALSE(visible("LevelFailPanel"));
    run(2.0);
    EXPECT_TRUE(visible("LevelFailPanel"));
    EXPECT_FALSE(visible("RevivePanel")) << "no revive for a time-out";
    EXPECT_FALSE(mission().checkProgress);
    EXPECT_EQ(store.getInt("XP"), 10);
    // More time after the fail must not give the experience again.
    run(30.0);
    EXPECT_EQ(store.getInt("XP"), 10);
}

TEST_F(Mission, PlacesTheFinishCheckpointsAndFlagsOfItsLevelAfterThreeSeconds) {
    selectLevel(2);
    load();
    run(2.9);
    EXPECT_EQ(placed("LevelClearPoint"), 0u);
    run(0.2);
    // The spawn table counts levels from 0, so index 1 is level 2. Placed checkpoints are named
    // from 1, so CheckPoint1 matches entry 0.
    const LevelSpawnPoints& points = CheckPointSpawnManager::instance.get()->LevelSpawnPoints[1];
    EXPECT_EQ(placed("LevelClearPoint"), 1u);
    EXPECT_EQ(placed("CheckPointFlag"), points.CheckpointPosition.size());
    GameObject* first = engine.world().find("CheckPoint1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->position().z, points.CheckpointPosition[0].SpawnPosition.z);
    EXPECT_EQ(first->getComponent<CheckPoint>()->TimeToAdd, points.CheckpointPosition[0].timeToAdd);

    // An overtake level has no checkpoints and no finish.
    selectLevel(5);
    // Loading again replaces the scene, so the counts below belong to level 5 alone.
    load();
    run(3.1);
    EXPECT_EQ(placed("LevelClearPoint"), 0u);
    EXPECT_EQ(placed("CheckPoint1"), 0u);
}

TEST_F(Mission, ATimeTrialWithoutCheckpointLevelsPlacesNone) {
    for (const bool checkpoints : {true, false}) {
        selectMode(3);
        store.setInt("CurrentLevel", 2);
        load();
        // Set between the load and the placement at 3 s, because the load brings a new mission
        // object and a later change would miss the placement.
        mission().isCheckPointsLevel = checkpoints;
        run(3.1);
        EXPECT_EQ(placed("CheckPoint1"), checkpoints ? 1u : 0u);
        EXPECT_EQ(placed("LevelClearPoint"), 0u);
    }
}

// Both ends are reached at 2 km, so two clears could start. One clear leaves 50 experience and one
// end event; a second would show in either count.
TEST_F(Mission, ARideLevelClearsOnceWhenItsDistanceAndItsFinishCoincide) {
    selectLevel(7);  // ride 2 km, finish at 2 km
    load(/*autopilot=*/true);
    run(150.0);
    EXPECT_EQ(store.getInt("XP"), 50);
    int ends = 0;
    // Adds 1 for a matching event and 0 for the others.
    for (const AnalyticsEvent& e : analytics.events()) ends += e.name == "GameEnd_V5";
    EXPECT_EQ(ends, 1);
}

TEST_F(Mission, TheFinishClearsOnlyWhileTheMissionRuns) {
    selectLevel(2);
    load();
    run(3.1);
    GameObject* finish = engine.world().find("LevelClearPoint");
    ASSERT_NE(finish, nullptr);
    // Stops the mission before the car reaches the gate; the crossing must then count for nothing.
    mission().checkProgress = false;
    // The car driven through the gate.
    handler()->gameObject().transform().localPosition.z = finish->position().z;
    // Gives the scene time to notice the car at the gate before it is moved 20 units past it.
    run(0.2);
    handler()->gameObject().transform().localPosition.z = finish->position().z + 20.0f;
    run(0.2);
    EXPECT_FALSE(visible("congratultionPanel"));
    EXPECT_EQ(store.getInt("XP"), 0);
}

}  // namespace
}  // namespace nm
