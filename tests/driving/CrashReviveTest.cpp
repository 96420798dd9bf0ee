/*
 * Exercises crashes, revives and the endings of a run in the gameplay scene. A test picks a level
 * or mode, usually after writing the stored values it needs, and then loads the scene. hits()
 * reports crashes through the player's handler, while other tests call the manager, the trial or
 * the revive directly. Results are read from labels, panels, flags and the store, so each test
 * covers both what the player sees and what is kept.
 */
#include <gtest/gtest.h>

#include "driving/OutcomeFixture.h"
#include "driving/ReviveManager.h"
#include "driving/TimeTrialManager.h"
#include "platform/Camera.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"

namespace nm {
namespace {

struct CrashRevive : test::OutcomeTest {
    // Stands in for real collisions: the count goes up before the event, so a listener that reads
    // HitCount finds the new hit included. No frames are run between hits.
    void hits(int count) {
        for (int i = 0; i < count; ++i) {
            ++handler()->HitCount;
            handler()->onHit.emit(*handler());
        }
    }
    ReviveManager& revive() { return *ReviveManager::instance.get(); }
    TimeTrialManager& trial() { return *TimeTrialManager::instance.get(); }
};

TEST_F(CrashRevive, TheTenthHitOffersTheReviveOnlyToTenGold) {
    struct Case {
        int gold;
        bool offer;
    };
    // The order of the cases matters: the steps after the loop carry on in the last loaded scene,
    // with its 10 gold and its offer still open.
    for (const Case c : {Case{9, false}, Case{10, true}}) {
        // Wipes what the first case stored, so the 10 XP checked below is earned in this pass and
        // not left over.
        store.deleteAll();
        store.setInt("Gold", c.gold);
        selectLevel(4);
        load();
        run(6.0);
        hits(9);
        // The label counts down the hits that remain: 10 - 9 = 1.
        EXPECT_EQ(text("hitCount"), "1");
        EXPECT_FALSE(visible("LevelFailPanel"));
        hits(1);
        SCOPED_TRACE(c.gold);
        EXPECT_EQ(visible("RevivePanel"), c.offer);
        EXPECT_TRUE(visible("LevelFailPanel"));
        EXPECT_EQ(text("FailureReasonText"), "CAR CRASHED!");
        EXPECT_DOUBLE_EQ(Time::timeScale(), 0.001);
        EXPECT_TRUE(mission().checkProgress) << "a crash leaves the mission running";
        EXPECT_EQ(store.getInt("XP"), 10);
    }
    tap("ReviveWithGold");
    // The revive takes the whole price, 10 - 10 = 0, and gives back a full set of ten hits.
    EXPECT_EQ(store.getInt("Gold"), 0);
    EXPECT_EQ(text("hitCount"), "10");
    EXPECT_EQ(handler()->HitCount, 0);
    EXPECT_EQ(Time::timeScale(), 1.0);
    EXPECT_FALSE(visible("RevivePanel"));
    EXPECT_FALSE(visible("LevelFailPanel"));
    EXPECT_TRUE(visible("ControlsPanel"));
    EXPECT_FALSE(manager->hasFailedCalled);
    EXPECT_EQ(manager->MainCameraCompopnent->farClipPlane, 300.0f);

    // The next tenth hit fails and pays again; the experience stays.
    const int coins = store.getInt("Coins");
    // The distance is fixed just before the second crash; the award is then measured against the
    // coins held after the first one.
    handler()->distance = 2.0f;
    hits(10);
    EXPECT_EQ(store.getInt("Coins"), coins + 200);
    EXPECT_EQ(store.getInt("XP"), 10);
    EXPECT_FALSE(visible("RevivePanel")) << "no gold left";
}

TEST_F(CrashRevive, TooLittleGoldLeavesTheOfferAndNoThanksShowsTheFail) {
    store.setInt("Gold", 10);
    selectLevel(4);
    load();
    run(6.0);
    hits(10);
    // The gold drops after the offer has opened, so the tap has to check the balance again instead
    // of relying on the check that showed the panel.
    store.setInt("Gold", 5);
    tap("ReviveWithGold");
    EXPECT_TRUE(visible("RevivePanel"));
    EXPECT_EQ(store.getInt("Gold"), 5);
    tap("CrashPanelNoBtn");
    EXPECT_FALSE(visible("RevivePanel"));
    EXPECT_TRUE(visible("LevelFailPanel"));
}

TEST_F(CrashRevive, TheEndlessRunEndsAtItsFiftiethHit) {
    store.setInt("EndlessHighScore", 3);
    selectMode(2);
    load();
    run(6.0);
    // The best score is kept as a whole number: 12.9 is stored as 12, not rounded up to 13, and
    // replaces the 3.
    handler()->score = 12.9f;
    hits(49);
    EXPECT_EQ(text("hitCount"), "1");
    EXPECT_FALSE(visible("GameOverPanel"));
    hits(1);
    EXPECT_EQ(store.getInt("EndlessHighScore"), 12);
    EXPECT_EQ(store.getInt("XP"), 10);
    EXPECT_FALSE(manager->canGAmeOver);
    EXPECT_TRUE(manager->noautoad) << "no automatic ad over the game over";
    run(2.1);
    EXPECT_TRUE(visible("GameOverPanel"));

    // A best score above the run's stays.
    store.setInt("EndlessHighScore", 13);
    // The first ending cleared this flag, so it is raised again before the second one. The run
    // still scores 12.9, which is below 13.
    manager->canGAmeOver = true;
    manager->GameOver();
    EXPECT_EQ(store.getInt("EndlessHighScore"), 13);
}

TEST_F(CrashRevive, OpenModesCountHitsWithoutEnding) {
    for (const int mode : {3, 4}) {
        selectMode(mode);
        load();
        run(6.0);
        // Sixty hits pass both limits used above, ten in a campaign level and fifty in the endless
        // run.
        hits(60);
        EXPECT_FALSE(visible("GameOverPanel")) << mode;
        EXPECT_FALSE(visible("LevelFailPanel")) << mode;
    }
}

TEST_F(CrashRevive, WithoutGoldAnOpenModeCountsDownToTheGameOverInRealTime) {
    selectMode(2);
    load();
    run(6.0);
    manager->CheckForRevive(false);
    EXPECT_TRUE(manager->canGAmeOver);
    EXPECT_TRUE(visible("RevivePanelWithoutButtons"));
    // With game time stopped, only a countdown on real time can go on. It lasts about 5 s: nothing
    // at 4.9 s with the bar nearly full, the panel by 5.1 s.
    Time::setTimeScale(0.0);
    run(4.9);
    EXPECT_FALSE(visible("GameOverPanel"));
    EXPECT_GT(object("ReviveFillBarWithOutBtn").getComponent<Image>()->fillAmount(), 0.9f);
    run(0.2);
    EXPECT_TRUE(visible("GameOverPanel"));
}

TEST_F(CrashRevive, ATimeTrialRevivesWithTwentyFiveSecondsMore) {
    selectMode(3);
    load();
    run(6.0);
    // No frame runs between the two readings, so the difference is the bonus alone and not time
    // that passed.
    const float before = trial().TimeTook;
    revive()._Revive();
    EXPECT_NEAR(trial().TimeTook - before, 25.0f, 0.001f);
    EXPECT_EQ(text("TimeTrialBonusTimeText"), "+25s");
    EXPECT_EQ(text("hitCount"), "50");
    EXPECT_TRUE(trial().checkPorgress);
}

TEST_F(CrashRevive, TwoTenSecondCheckpointsGiveASixtySecondTrialEighty) {
    selectMode(3);
    load();
    trial().time = 60.0f;
    trial().TimeTook = 0.0f;
    // Both bonuses add up, 60 + 10 + 10 = 80, while the bonus label shows only the latest one.
    manager->CheckPointReached(10);
    manager->CheckPointReached(10);
    EXPECT_EQ(text("TimeTrialBonusTimeText"), "+10s");
    frames(2);
    EXPECT_EQ(text("CountDownTimer"), "80.0s");
    EXPECT_EQ(object("CountDownClock").getComponent<Image>()->fillAmount(), 1.0f);
}

TEST_F(CrashRevive, TheTimeTrialEndsWhenItsClockRunsOut) {
    store.setInt("TimeTrialHighScore", 1000);
    selectMode(3);
    load();
    // Shortens the trial so that it ends between the two checks, at 9.9 s and 10.2 s after the
    // load.
    trial().time = 10.0f;
    run(9.9);
    EXPECT_FALSE(visible("GameOverPanel"));
    run(0.3);
    EXPECT_FALSE(trial().checkPorgress);
    EXPECT_EQ(text("txtFailureReason"), "Time's Up") << "whether or not the best was beaten";
    EXPECT_EQ(store.getInt("TimeTrialHighScore"), 1000);
    EXPECT_EQ(store.getInt("XP"), 10);
    run(2.1);
    EXPECT_TRUE(visible("GameOverPanel"));
}

TEST_F(CrashRevive, FreeRideKeepsItsBestScoreUntouched) {
    store.setInt("FreeRideHighScore", 7);
    selectMode(4);
    load(/*autopilot=*/true);
    run(60.0);
    tap("PauseButton");
    tap("Home");
    // The score is read only after this wait, so a write that came late after leaving for home
    // would be caught too.
    run(7.1);
    EXPECT_EQ(store.getInt("FreeRideHighScore"), 7);
}

}  // namespace
}  // namespace nm
