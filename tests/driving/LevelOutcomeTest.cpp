/*
 * Ends runs of the real gameplay scene by clear, fail, skip or Home, then checks the coins,
 * experience, unlocks, panels and scene changes that follow. A test stores a selection, loads the
 * scene, may set the road values by hand, and starts the outcome through the level manager or a
 * reward grant. Results are read back from the store and the labels. The order matters: stored
 * values and remote switches are set before load(), while level records and road values come after
 * it, because load() fetches the new scene's manager. Several tests repeat a call to show that it
 * pays once.
 */
#include <gtest/gtest.h>

#include "ads/RewardGrants.h"
#include "driving/OutcomeFixture.h"
#include "platform/Camera.h"
#include "platform/Time.h"

namespace nm {
namespace {

struct LevelOutcome : test::OutcomeTest {};

// With level 5 cleared, 5 unlocked levels become 6, but 9 stay 9, so a replay of an old level
// takes nothing away. The 721 coins are the 500 award plus 221 for the example road.
TEST_F(LevelOutcome, AClearPaysTheRoadAndTheAwardAndUnlocksTheNextLevelOnce) {
    struct Case {
        int unlocked, stored;
    };
    for (const Case c : {Case{5, 6}, Case{9, 9}}) {
        // Coins and experience add up in the store, so without this wipe the second case would not
        // end at 721 and 50.
        store.deleteAll();
        selectLevel(5);
        store.setInt("UnlockedLevels", c.unlocked);
        load();
        awardOf(5, 500);
        driveTheExampleRoad();
        clear();
        EXPECT_EQ(manager->TotalBonus, 721);
        EXPECT_EQ(store.getInt("Coins"), 721);
        EXPECT_EQ(store.getInt("UnlockedLevels"), c.stored) << "unlocked " << c.unlocked;
        EXPECT_EQ(store.getInt("XP"), 50);
        EXPECT_FALSE(mission().checkProgress);
        EXPECT_TRUE(manager->noautoad);
        EXPECT_TRUE(sent("GameEnd_V5"));
    }
    // 1.25 lies exactly half way between two labels, and 1.3 shows that a half is rounded up;
    // formatting that rounds halves to even would give 1.2.
    EXPECT_EQ(text("LC_TotalDistanceCovered"), "1.3km");
    EXPECT_EQ(text("LC_NearMiss"), "3.0");
    EXPECT_EQ(text("LC_KeepAbove100"), "4.5s");
    EXPECT_EQ(text("LC_OppositeDirection"), "2.8");
    EXPECT_EQ(text("LC_TotalDistanceCoveredAward"), "125");
    EXPECT_EQ(text("LC_NearMissAward"), "30");
    EXPECT_EQ(text("LC_OppositeDirectionAward"), "28");
    EXPECT_EQ(text("LC_TotalBonus"), "721");

    // The panel comes 2 s and 1 s of real time later, whatever the time scale.
    Time::setTimeScale(0.0);
    // The congratulation shows at once, goes after 2 s, and the clear panel follows 1 s later; the
    // checks at 2.1 s and 3.1 s sit just past those two steps.
    EXPECT_TRUE(visible("congratultionPanel"));
    run(2.1);
    EXPECT_FALSE(visible("congratultionPanel"));
    run(1.0);
    EXPECT_TRUE(visible("LevelClearPanel"));
}

// At most about 3 s of the 205 s are gone at the clear, which leaves some 202 s, more than the 200
// the record asks for. The 120 go to Coins although the field's name says gold, and Gold stays at
// 0.
TEST_F(LevelOutcome, AnEarlyFinishPaysTheBonusInCoins) {
    selectLevel(2);
    load();
    auto& record = manager->LevelCredentials[1];
    record.LevelsMissionCoinsAward = 0;
    record.LevelsMissionBonusGoldAward = 120;
    record.CompleteXSecondsBeforeForBonus = 200;  // of the level's 205 s
    run(3.0);
    clear();
    // The road is not set by hand here, so its share is read from TotalBonus instead of being a
    // fixed number.
    EXPECT_EQ(store.getInt("Coins"), manager->TotalBonus + 120);
    EXPECT_EQ(store.getInt("Gold"), 0);
}

TEST_F(LevelOutcome, ATimeOutFailPaysTheRoadAndShowsTheFailPanel) {
    selectLevel(5);
    load();
    driveTheExampleRoad();
    // The flag is already down when the first call pays, so it cannot be what stops the second
    // call from paying again.
    mission().checkProgress = false;  // as the countdown leaves it
    manager->LevelFailed();
    manager->LevelFailed();
    // No award is part of a fail: the 227 are for the road alone.
    EXPECT_EQ(manager->TotalBonus, 227);
    EXPECT_EQ(store.getInt("Coins"), 227) << "paid once";
    EXPECT_EQ(store.getInt("XP"), 10);
    EXPECT_TRUE(visible("LevelFailPanel"));
    EXPECT_FALSE(visible("RevivePanel"));
    EXPECT_TRUE(manager->noautoad) << "no automatic ad over the fail panel";
    EXPECT_EQ(Time::timeScale(), 1.0);
    EXPECT_EQ(manager->MainCameraCompopnent->farClipPlane, 1.0f);
}

TEST_F(LevelOutcome, TheDoubledRewardShowsTheSumAndPaysOnceHoweverOftenItIsGranted) {
    selectLevel(5);
    load();
    awardOf(5, 500);
    driveTheExampleRoad();
    clear();
    ASSERT_EQ(store.getInt("Coins"), 721);
    // Codes 2 and 10 lead to the same doubling and share its once-only rule. The first grant adds
    // another 721 to reach 1442; the later ones still return true but add nothing.
    EXPECT_TRUE(RewardGrants::run(2));
    EXPECT_TRUE(RewardGrants::run(2));
    EXPECT_TRUE(RewardGrants::run(10));
    EXPECT_EQ(store.getInt("Coins"), 1442);
    EXPECT_EQ(text("rewardDoubledText"), "721x2 =1442");
    EXPECT_EQ(text("DoubleRewardedBonusText"), "CONGRATULATIONS YOUR REWARD HAS BEEN DOUBLED ");
    EXPECT_TRUE(visible("DoubleRewardedPanel"));
    // Asks for the button's own switch, so a hidden parent panel could not make this pass.
    EXPECT_FALSE(shown("doublerewardButton"));
    tap("ClaimDoubleRewarded");
    EXPECT_FALSE(visible("DoubleRewardedPanel"));
}

TEST_F(LevelOutcome, TheMultiplierPaysItsChoiceOnce) {
    selectLevel(5);
    load();
    awardOf(5, 500);
    driveTheExampleRoad();
    clear();
    int closed = 0;
    // Stands in for the panel's choice, so that the payout can be tested without the chips. A
    // choice of 3 pays 600 on top of the 721 already stored.
    manager->rewardMultiplier = [] { return 3; };
    manager->closeRewardMultiplier = [&closed] { ++closed; };
    RewardGrants::run(21);
    RewardGrants::run(21);
    EXPECT_EQ(store.getInt("Coins"), 721 + 600);
    EXPECT_EQ(text("rewardDoubledText"), "721 + 600 = 1321");
    // The second grant neither pays nor closes the panel again.
    EXPECT_EQ(closed, 1);
}

TEST_F(LevelOutcome, TheClearPanelsMultiplierChipsChooseWhatTheAdPays) {
    remote(&RemoteConfigManager::Rwd2xPanel, "1");
    selectLevel(5);
    load();
    awardOf(5, 500);
    driveTheExampleRoad();
    clear();
    // Opens the clear panel directly instead of running through the 3 s of waits.
    manager->levelclear();
    ASSERT_TRUE(visible("x2rewardpanel"));
    // The panel starts with a choice worth 400; tapping Index3 raises it to 600, and the grant
    // then pays what the label last showed.
    EXPECT_EQ(text("updateRewardLabel"), "GET REWARD  400");
    tap("Index3");
    EXPECT_EQ(text("updateRewardLabel"), "GET REWARD  600");
    const int before = store.getInt("Coins");
    RewardGrants::run(21);
    EXPECT_EQ(store.getInt("Coins"), before + 600);
    EXPECT_FALSE(visible("x2rewardpanel"));
}

// A fail gives 10 and a clear gives 50. A run that fails, is revived and then clears keeps the
// first 10 and does not reach 60.
TEST_F(LevelOutcome, ExperienceComesOnceARunWhicheverOutcomeComesFirst) {
    selectLevel(5);
    load();
    // Goes past the 5 s loading panel before the crash is raised.
    run(6.0);
    handler()->HitCount = 10;
    handler()->onHit.emit(*handler());  // the crash: fail and revive offer
    store.setInt("Gold", 10);
    EXPECT_EQ(store.getInt("XP"), 10);
    manager->releaseAfterRevive();
    // Puts the mission back in its running state by hand, so the clear is reached as it would be
    // after a revive.
    mission().checkProgress = true;
    clear();
    EXPECT_EQ(store.getInt("XP"), 10);
}

// The level is the experience after the gain divided by 100, rounded down and held between 1 and
// 500. So 4949 + 50 = 4999 gives 49, 4999 + 50 = 5049 gives 50, 50 gives 1 rather than 0, and
// 80050 gives 500 rather than 800.
TEST_F(LevelOutcome, ThePlayerLevelFollowsTheExperience) {
    struct Case {
        int xp, level;
    };
    for (const Case c :
         {Case{4949, 49}, Case{4999, 50}, Case{0, 1}, Case{49950, 500}, Case{80000, 500}}) {
        store.deleteAll();
        store.setInt("XP", c.xp);
        selectLevel(5);
        load();
        manager->IncreaseXP(50);
        EXPECT_EQ(store.getInt("PlayerLevel"), c.level) << c.xp;
        EXPECT_EQ(text("LC_PlayerLevelNumberText"), std::to_string(c.level));
    }
}

// A stored VehicleLock of 1 means the car is owned. With 2 and 3 owned the offer is car 4, and it
// takes the place of the clear panel until it is answered.
TEST_F(LevelOutcome, TheFreeCarIsTheFirstStillLockedOne) {
    remote(&RemoteConfigManager::freeitem, "1");
    store.setInt("VehicleLock2", 1);
    store.setInt("VehicleLock3", 1);
    selectLevel(5);
    load();
    clear();
    run(3.1);
    EXPECT_TRUE(visible("CarRewardPanelCanvas"));
    EXPECT_TRUE(visible("CarReward4"));
    EXPECT_FALSE(visible("CarReward2"));
    EXPECT_FALSE(visible("LevelClearPanel"));
    // The grant stores the car as owned, selects it, closes the offer and lets the clear panel
    // come up.
    EXPECT_TRUE(RewardGrants::run(24));
    EXPECT_EQ(store.getInt("VehicleLock4"), 1);
    EXPECT_EQ(store.getInt("CurrentVehicle"), 4);
    EXPECT_FALSE(visible("CarRewardPanel"));
    EXPECT_TRUE(visible("LevelClearPanel"));
}

TEST_F(LevelOutcome, WithEveryCarOwnedNoFreeCarIsOfferedAndTheGrantOnlyCloses) {
    remote(&RemoteConfigManager::freeitem, "1");
    // Cars 2 to 8 are the ones that can be offered, so owning them leaves nothing to give.
    for (int car = 2; car <= 8; ++car) store.setInt("VehicleLock" + std::to_string(car), 1);
    store.setInt("CurrentVehicle", 2);
    selectLevel(5);
    load();
    clear();
    run(3.1);
    EXPECT_FALSE(visible("CarRewardPanel"));
    EXPECT_TRUE(visible("LevelClearPanel"));
    RewardGrants::run(24);
    // The grant must leave the selected car alone when there was no offer.
    EXPECT_EQ(store.getInt("CurrentVehicle"), 2);
}

TEST_F(LevelOutcome, TheLastLevelHasNoNextOrSkipAndUnlocksNothing) {
    selectLevel(60);
    store.setInt("UnlockedLevels", 60);
    load();
    clear();
    EXPECT_EQ(store.getInt("UnlockedLevels"), 60);
    // These check each button's own switch, since the clear panel is not up yet and visible()
    // would be false whatever the switch says.
    EXPECT_FALSE(shown("nextButton"));
    EXPECT_FALSE(shown("skipLevelButton"));
    EXPECT_FALSE(shown("skipLevelButton1"));
}

TEST_F(LevelOutcome, HomeLeavesAfterTheLoadingPanelAndItsWaits) {
    selectLevel(5);
    load();
    untilDriving();
    tap("PauseButton");
    tap("Home");
    EXPECT_TRUE(sent("Home_V5"));
    EXPECT_TRUE(visible("LoadingPanelIn"));
    EXPECT_FALSE(visible("gamePlayCanvas"));
    // The waits add up to 7 s: at 6.9 s the gameplay scene, index 3, is still active, and by 7.1 s
    // scene 1 is.
    run(6.9);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 3) << "3 s, the placement, then 4 s";
    run(0.2);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
}

TEST_F(LevelOutcome, TheNextLevelAndTheSkipStoreTheLevelAfterAndItsRoad) {
    selectLevel(5);
    store.setInt("UnlockedLevels", 5);
    load();
    clear();
    run(3.1);
    tap("nextButton");
    EXPECT_EQ(store.getInt("CurrentLevel"), 6);
    // Records count from 0, so index 5 is level 6. Its stage and direction are stored with the
    // level number, so that the next load builds the matching road.
    const auto& six = manager->LevelCredentials[5];
    EXPECT_EQ(store.getInt("CurrentStageSelected"), static_cast<int>(six.LevelStages));
    EXPECT_EQ(store.getInt("SelectedModeIndex"), static_cast<int>(six.LevelDirectionWays));
    EXPECT_TRUE(visible("LoadingPanelIn"));

    store.deleteAll();
    selectLevel(5);
    store.setInt("UnlockedLevels", 5);
    load();
    int loads = 0;
    // The skip loads the gameplay scene again, so the active index is 3 before and after; counting
    // loads is what shows the change. The listener is added after load() so that the fixture's own
    // load is not counted.
    engine.scenes().addLoadListener([&loads](int, const std::string&) { ++loads; });
    EXPECT_TRUE(RewardGrants::run(9));
    EXPECT_EQ(store.getInt("UnlockedLevels"), 6) << "tested before the level moves on";
    EXPECT_EQ(store.getInt("CurrentLevel"), 6);
    run(6.9);
    EXPECT_EQ(loads, 0) << "1 s and 6 s of real time";
    run(0.2);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 3);
}

}  // namespace
}  // namespace nm
