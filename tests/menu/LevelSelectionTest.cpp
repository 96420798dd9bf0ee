/*
 * Opens the level list from stored progress and checks the selected level, its labels, and the
 * locks and markers around it. Two stored numbers matter and move separately: UnlockedLevels says
 * how far the locks are open, CurrentLevel which level was played last. A rewarded skip, run by
 * its code, raises both by one and refreshes the list. At 60, the last level, there is nothing
 * more to skip to and the skip button is removed.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/RewardGrants.h"
#include "menu/LevelSelectionLoadingScreen.h"
#include "menu/MenuFixture.h"

namespace nm {
namespace {

using LevelList = test::MenuTest;

TEST_F(LevelList, AFreshInstallSelectsLevelOneWithTheSkipMarkerOnLevelTwosLock) {
    open();
    EXPECT_NE(LevelSelectionLoadingScreen::instance.get(), nullptr);
    EXPECT_EQ(levels->SelectedLevel, 1);
    // With one level unlocked, the first lock still closed is level 2's, and the marker hangs on
    // it.
    EXPECT_EQ(object("skipLevelImage").parent(), &object("LevelsLock2"));
    EXPECT_EQ(object("skipLevelImage").rect().anchoredPosition, (Vec2{0.0f, 50.0f}));
    EXPECT_EQ(text("SelectedLevelText"), "LEVEL 1");
    EXPECT_EQ(text("LevelDescriptionText"), "Drive to the finish line.");
    EXPECT_EQ(text("LevelAwardCoinsText"), "250");
    EXPECT_EQ(text("LevelCompleteXSecondsBeforeForBonusText"),
              "COMPLETE THE MISSION 0 SEC EARLIER");
}

// A level's direction, stage and time show their labels and nothing else; the records are the
// run's own.
TEST_F(LevelList, EachLevelShowsItsDirectionStageAndTime) {
    struct Case {
        int level;
        const char* direction;
        const char* stage;
        const char* background;
        const char* time;
    };
    // Levels 5 and 6 share the forest but differ in direction and time, so those labels have to
    // change without the stage; level 11 then changes the stage.
    const Case cases[] = {
        {5, "OneWayDirection", "ForsetLabel", "LevelSelectionForestBG", "NightLabel"},
        {6, "TwoWayDirection", "ForsetLabel", "LevelSelectionForestBG", "EveneingLabel"},
        {11, "OneWayDirection", "CityLabel", "LevelSelectionCityBG", "NoonLabel"},
    };
    // All eleven objects are checked for each level. Four are expected on and the other seven off,
    // which catches a label left over from the level before.
    const char* every[] = {"OneWayDirection",
                           "TwoWayDirection",
                           "ForsetLabel",
                           "CityLabel",
                           "DesertLabel",
                           "LevelSelectionForestBG",
                           "LevelSelectionCityBG",
                           "LevelSelectionDesertBG",
                           "NoonLabel",
                           "EveneingLabel",
                           "NightLabel"};
    open();
    object("CurrentLevelSpecsPanel").setActive(true);
    object("LevelsPanel").setActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        tap("SelectLevel" + std::to_string(c.level));
        EXPECT_EQ(levels->SelectedLevel, c.level);
        for (const char* name : every) {
            // Comparing as std::string compares the characters; two const char pointers would
            // compare addresses.
            const std::string n(name);
            const bool expected =
                n == c.direction || n == c.stage || n == c.background || n == c.time;
            EXPECT_EQ(object(name).activeSelf(), expected) << name;
        }
    }
    // A number past the end is brought back to the last level, so 75 selects 60.
    levels->SelectLevel(75);
    EXPECT_EQ(levels->SelectedLevel, 60);
    EXPECT_EQ(text("SelectedLevelText"), "LEVEL 60");
}

TEST_F(LevelList, WithEveryLevelOpenTheSkipButtonIsGone) {
    store.setInt("UnlockedLevels", 60);
    open();
    // The button is gone from the world after a further frame, so the look-up has to wait for it.
    frames(1);
    EXPECT_EQ(engine.world().find("Btn_SkipNextLevel"), nullptr);
    EXPECT_EQ(levels->skipLevel, nullptr);
}

// The rewarded skip (code 16) opens one more level and selects the one after the last played.
TEST_F(LevelList, ASkipOpensOneMoreLevelAndSelectsTheNextToPlay) {
    // The two numbers are set apart on purpose: the skip must take 5 to 6 and 3 to 4, and the
    // selection follows the second.
    store.setInt("UnlockedLevels", 5);
    store.setInt("CurrentLevel", 3);
    open();
    ASSERT_TRUE(RewardGrants::run(16));
    EXPECT_EQ(store.getInt("UnlockedLevels"), 6);
    EXPECT_EQ(store.getInt("CurrentLevel"), 4);
    EXPECT_EQ(levels->SelectedLevel, 4);
    EXPECT_EQ(levels->currentLevel, 4);
    EXPECT_EQ(text("SelectedLevelText"), "LEVEL 4");
    // Level 6 is now open and gets the shine, while the marker moves on to lock 7, the next one
    // closed.
    EXPECT_FALSE(object("LevelsLock6").activeSelf());
    EXPECT_TRUE(object("LevelsLock7").activeSelf());
    EXPECT_EQ(object("shineImage").parent(), &object("SelectLevel6"));
    EXPECT_EQ(object("skipLevelImage").parent(), &object("LevelsLock7"));
}

TEST_F(LevelList, ASkipAtFiftyNineOpensTheLastLevelAndRemovesTheSkipButton) {
    store.setInt("UnlockedLevels", 59);
    store.setInt("CurrentLevel", 59);
    open();
    // Checked before the skip as well, so that the same parent afterwards means the marker stayed
    // put.
    ASSERT_EQ(object("skipLevelImage").parent(), &object("LevelsLock60"));
    ASSERT_TRUE(RewardGrants::run(16));
    EXPECT_EQ(store.getInt("UnlockedLevels"), 60);
    EXPECT_EQ(object("skipLevelImage").parent(), &object("LevelsLock60")) << "no marker move";
    // CurrentLevel goes from 59 to 60, so the last level is also the one selected.
    EXPECT_EQ(levels->SelectedLevel, 60);
    frames(1);
    EXPECT_EQ(engine.world().find("Btn_SkipNextLevel"), nullptr);
}

TEST_F(LevelList, TheSkipButtonAsksForTheRewardedSkip) {
    open();
    // Goes through the menu as a player would, to the mode's level list where the button is.
    tap("Btn_Play");
    tap("SelectMode1");
    tap("Btn_SkipNextLevel");
    EXPECT_TRUE(askedAds("ShowRewardedAd(16)"));
    // The default of 1 covers a fresh store with no key. Tapping just asks for the ad; the level
    // opens when the reward is run.
    EXPECT_EQ(store.getInt("UnlockedLevels", 1), 1) << "no ad, no skip";
}

}  // namespace
}  // namespace nm
