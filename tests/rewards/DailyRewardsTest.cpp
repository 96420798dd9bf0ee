/*
 * Checks a seven-day reward calendar through repeated menu starts on one store. start() replaces
 * the calendar object and runs its startup, so progress passes from one start to the next through
 * the stored day, claim time and first-run flag. Tests move the device clock between starts to
 * open or close the 24-hour wait. Ad rewards take two steps: a call on the calendar, then a grant
 * run by number that pays the coins.
 */
#include <gtest/gtest.h>

#include "ads/RewardGrants.h"
#include "profile/Wallet.h"
#include "rewards/DailyRewardsScript.h"
#include "rewards/RewardsFixture.h"
#include "rewards/StoreManager.h"

namespace nm::test {
namespace {

// One menu start after another on the same store, with the device clock set by the test.
class DailyRewardsTest : public RewardsTest {
  protected:
    // The flag is static and would otherwise keep its value from an earlier test.
    DailyRewardsTest() { StoreManager::nextadcheckdailyreward = false; }

    // Builds the calendar as the menu scene does and runs its start.
    DailyRewardsScript& start() {
        // The old calendar goes first so that two never run together. The calendar and panel
        // pointers are set anew below, so a reference returned by an earlier start() is no longer
        // valid.
        if (calendar) engine.world().destroy(calendar->gameObject());
        frames(1);
        panel = &object("dailyRewardPanel");
        // Closed by hand, so an open panel afterwards can only be the work of the calendar's
        // start.
        panel->setActive(false);
        calendar = &build<DailyRewardsScript>("DailyRewards", [&](DailyRewardsScript& d) {
            d.dailyRewardPanel = panel;
            // Object names count from 1, but list positions and the day passed to the claim
            // methods count from 0: Day1 is day 0.
            for (int i = 0; i < 7; ++i) {
                const std::string n = std::to_string(i + 1);
                d.dailyRewardButtons.push_back(
                    {button("Day" + n), &object("Claim" + n), &object("Tick" + n)});
                d.dailyRewardButtons.back().TickIcon->setActive(false);
                d.rewardedAdButtons.push_back(button("AdDay" + n));
            }
            d.timerText = label("timerText");
            d.DoubleRewardPopupPanel = &object("DoubleRewardPopupPanel");
            d.ClaimedRewardText = label("ClaimedRewardText");
            d.DoubleClaimedRewardButton = &object("DoubleClaimedRewardButton");
            d.DoubleRewardAdAmountButton = &object("DoubleRewardAdAmountButton");
        });
        frames(1);
        return *calendar;
    }
    // Days before `day` claimed, the last one two days ago.
    void claimedBefore(int day) {
        // CurrentDay is the index of the next day to claim. The test clock starts at 10:00 on 25
        // December, so the last claim is 48 hours old: past the 24-hour wait, yet well short of
        // the seven days that restart the calendar. The values count only from the next start().
        store.setInt("CurrentDay", day);
        store.setString("LastClaimTime", "2026-12-23T10:00:00");
    }
    bool open() const { return panel->activeSelf(); }
    std::string timer() const { return calendar->timerText->text(); }
    bool claimable(int day) const {
        return calendar->dailyRewardButtons[static_cast<size_t>(day)].DR_Button->interactable;
    }
    // Gives the position of the first visible ad button, or -1 when none is shown.
    int adButtonShown() const {
        for (size_t j = 0; j < calendar->rewardedAdButtons.size(); ++j) {
            if (calendar->rewardedAdButtons[j]->gameObject().activeSelf())
                return static_cast<int>(j);
        }
        return -1;
    }

    GameObject* panel = nullptr;
    DailyRewardsScript* calendar = nullptr;
};

TEST_F(DailyRewardsTest, TheFirstRunKeepsTheCalendarClosedAndTheSecondOpensItOnDayOne) {
    start();
    EXPECT_FALSE(open());
    EXPECT_EQ(store.getInt("FirstTimeDR", 0), 1);

    start();
    EXPECT_TRUE(open());
    EXPECT_TRUE(claimable(0));
    EXPECT_FALSE(claimable(1));
    EXPECT_EQ(timer(), "Claim your reward now!");
}

TEST_F(DailyRewardsTest, ThePanelStaysClosedAfterTheNextLevelRoute) {
    start();
    StoreManager::nextadcheckdailyreward = true;
    start();
    EXPECT_FALSE(open());
    // The flag only keeps the panel from opening; day one can still be claimed.
    EXPECT_TRUE(claimable(0));
}

TEST_F(DailyRewardsTest, AClaimAtTenWaitsUntilTenTheNextDay) {
    start();
    start().ClaimDailyReward(0);
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(calendar->ClaimedRewardText->text(), "You Got 500 Coins");
    EXPECT_EQ(store.getString("LastClaimTime"), "2026-12-25T10:00:00");
    EXPECT_EQ(store.getInt("CurrentDay"), 1);

    setClock(at(26, 9, 59));
    start();
    EXPECT_FALSE(open());
    EXPECT_FALSE(claimable(1));
    // At 09:59 exactly 60 seconds are left, but the frames run by start() use up a little of them
    // and the rest is cut to whole seconds, giving 59.
    EXPECT_EQ(timer(), "Time: 00:00:59");
    LogCapture log;
    calendar->ClaimDailyReward(1);
    EXPECT_TRUE(log.contains("24 hours have not passed since the last claim."));
    EXPECT_EQ(coins(), 500);

    run(60.0);
    EXPECT_EQ(timer(), "Claim your reward now!");
    // The frames refresh the timer text. The buttons are brought up to date by this call before
    // they are checked.
    calendar->UpdateUI();
    EXPECT_TRUE(claimable(1));
    calendar->ClaimDailyReward(1);
    // Day one paid 500 and day two adds 750.
    EXPECT_EQ(coins(), 1250);
    EXPECT_TRUE(log.contains("Day 2 reward claimed! Awarded 750 coins."));
}

TEST_F(DailyRewardsTest, ClaimsOutOfOrderOrAfterTheClockWentBackPayNothing) {
    start();
    start().ClaimDailyReward(0);
    LogCapture log;
    // After the first claim the next index is 1, so 3 skips ahead and must be refused whatever the
    // time.
    calendar->ClaimDailyReward(3);
    EXPECT_TRUE(log.contains("Cannot claim reward for this day."));

    setClock(at(27, 10));
    calendar->ClaimDailyReward(1);
    ASSERT_EQ(coins(), 1250);
    setClock(at(26, 10));  // the device clock moved back a day
    start();
    EXPECT_FALSE(open());
    // The last claim now lies 24 hours in the future. A negative wait must not count as 24 hours
    // passed, or moving the clock would pay again.
    calendar->ClaimDailyReward(2);
    EXPECT_EQ(coins(), 1250);
}

TEST_F(DailyRewardsTest, TakingTheNextDaysWithAdsLeavesTheWaitAndEndsAtTheSeventh) {
    start();
    start().ClaimDailyReward(0);
    EXPECT_EQ(adButtonShown(), 0);
    int expected = 500;
    for (int day = 0; day < 6; ++day) {
        calendar->ClaimRewardWithAd(day);  // no ad manager here: the grant pays as the ad would
        ASSERT_TRUE(RewardGrants::run(31));
        // The ad pays the day after the one passed in: day 0 is already claimed, so its ad button
        // yields the amount at index 1.
        expected += calendar->DailyRewardAmount[static_cast<size_t>(day + 1)];
        EXPECT_EQ(coins(), expected);
        // The stored claim time must stay, so taking days by ad neither restarts nor shortens the
        // wait for a normal claim.
        EXPECT_EQ(store.getString("LastClaimTime"), "2026-12-25T10:00:00");
        // The visible button sits on the last claimed day. After index 6 is taken no day follows,
        // so none is shown.
        EXPECT_EQ(adButtonShown(), day < 5 ? day + 1 : -1);
    }
    EXPECT_EQ(calendar->currentDay, 7);
    EXPECT_EQ(calendar->totalCoins, 8750);
    frames(1);
    EXPECT_EQ(timer(), "All Rewards have been claimed!");
    for (int day = 0; day < 7; ++day) {
        EXPECT_TRUE(calendar->dailyRewardButtons[static_cast<size_t>(day)].TickIcon->activeSelf());
    }

    LogCapture log;
    calendar->ClaimRewardWithAd(6);
    EXPECT_TRUE(log.contains("Invalid ad reward claim."));
    // The grant still reports that it ran, but with no day left it must not change the coins.
    ASSERT_TRUE(RewardGrants::run(31));  // the same ad's grant once more
    EXPECT_EQ(coins(), expected);
}

TEST_F(DailyRewardsTest, TheSeventhNormalClaimCompletesTheCalendar) {
    start();
    claimedBefore(6);
    start().ClaimDailyReward(6);
    // The first six days were only marked as claimed in the store, so the balance holds just the
    // last day's 2000.
    EXPECT_EQ(coins(), 2000);
    EXPECT_EQ(calendar->currentDay, 7);
    EXPECT_EQ(adButtonShown(), -1);
    frames(1);
    EXPECT_EQ(timer(), "All Rewards have been claimed!");
}

TEST_F(DailyRewardsTest, SevenDaysWithoutAClaimRestartAtDayOne) {
    start();
    start().ClaimDailyReward(0);
    setClock(at(26, 11));
    calendar->ClaimDailyReward(1);
    ASSERT_EQ(store.getInt("CurrentDay"), 2);
    // 168 hours after the second claim the streak is lost: the next start sets the day back to 0
    // in memory and in the store.
    setClock(at(26, 11) + TimeSpan::fromHours(7 * 24));
    start();
    EXPECT_EQ(calendar->currentDay, 0);
    EXPECT_EQ(store.getInt("CurrentDay"), 0);
    EXPECT_TRUE(open());
    EXPECT_TRUE(claimable(0));
}

TEST_F(DailyRewardsTest, DoublingPaysTheAmountOnceMore) {
    start();
    claimedBefore(2);
    start().ClaimDailyReward(2);
    ASSERT_EQ(coins(), 1000);
    calendar->DoubleTheClaimedReward();
    ASSERT_TRUE(RewardGrants::run(32));
    EXPECT_EQ(coins(), 2000);
    // The text shows the doubled win, 2 x 1000, and not the balance.
    EXPECT_EQ(calendar->ClaimedRewardText->text(), "You Got 2000 Coins");
    EXPECT_FALSE(calendar->DoubleClaimedRewardButton->activeSelf());
    ASSERT_TRUE(RewardGrants::run(32));
    EXPECT_EQ(coins(), 2000) << "one doubling per claim";

    calendar->ClaimRewardWithAd(2);
    ASSERT_TRUE(RewardGrants::run(31));
    // Day index 2 is claimed, so the ad takes index 3: 2000 + 1250 = 3250. Grant 33 then adds the
    // same 1250 again for 4500, and the text shows 2 x 1250.
    EXPECT_EQ(coins(), 3250);
    EXPECT_TRUE(calendar->DoubleRewardAdAmountButton->activeSelf());
    ASSERT_TRUE(RewardGrants::run(33));
    EXPECT_EQ(coins(), 4500);
    EXPECT_EQ(calendar->ClaimedRewardText->text(), "You Got 2500 Coins");
}

TEST_F(DailyRewardsTest, StoredClaimTimesOfEveryFormLoad) {
    struct Case {
        const char* stored;
        bool waiting;  // read as a claim at 2026-12-25 09:00
    };
    // Month-first forms are read with or without a leading zero or an AM mark. In the last one 25
    // would have to be a month, so the text is rejected.
    const Case cases[] = {
        {"2026-12-25T09:00:00", true},
        {"12/25/2026 9:00:00 AM", true},
        {"12/25/2026 09:00:00", true},
        {"25/12/2026 09:00", false},
    };
    for (const Case& c : cases) {
        store.deleteAll();
        // Clearing the store also removes the first-run flag. Without it this start would count as
        // the first and keep the panel closed.
        store.setInt("FirstTimeDR", 1);
        store.setInt("CurrentDay", 1);
        store.setString("LastClaimTime", c.stored);
        LogCapture log;
        start();
        EXPECT_EQ(calendar->lastClaimedTime, c.waiting ? at(25, 9) : DateTime::MinValue())
            << c.stored;
        EXPECT_EQ(open(), !c.waiting) << c.stored;
        EXPECT_EQ(log.contains(std::string("LastClaimTime \"") + c.stored +
                               "\" is not a date and time: counted as never claimed"),
                  !c.waiting);
    }
}

TEST_F(DailyRewardsTest, ResetProgressClearsTheCalendar) {
    start();
    start().ClaimDailyReward(0);
    calendar->ResetProgress();
    EXPECT_EQ(store.getInt("CurrentDay"), 0);
    EXPECT_EQ(store.getInt("TotalCoins"), 0);
    // This is the lowest date, the same value that stands for never claimed, so day one can be
    // taken at once.
    EXPECT_EQ(store.getString("LastClaimTime"), "0001-01-01T00:00:00");
    EXPECT_TRUE(claimable(0));
    EXPECT_EQ(coins(), 500) << "the balance keeps what was paid";
}

}  // namespace
}  // namespace nm::test
