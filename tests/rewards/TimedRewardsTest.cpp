/*
 * Checks how timed prizes are claimed and how reward codes reach their grants. The fixture sets up
 * a clock with two prizes and a daily view, which the tests reach through their static instances,
 * and claimed prizes are observed as log lines. The last two tests cover the multiplier's offer
 * text and the dispatcher's choice of options.
 */
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/RewardGrants.h"
#include "packages/timedrewards/DailyRewardsView.h"
#include "packages/timedrewards/TimedRewardClock.h"
#include "rewards/PrizeClaimListener.h"
#include "rewards/RewardIndex.h"
#include "rewards/RewarderAds.h"
#include "rewards/RewardsFixture.h"
#include "rewards/myClaim.h"

namespace nm::test {
namespace {

class TimedRewardsTest : public RewardsTest {
  protected:
    TimedRewardsTest() {
        TimedRewardClock& clock = object("TimedRewardClock").addComponent<TimedRewardClock>();
        // Index 0 is Coins and index 1 is Gems. With two prizes, the second advance already passes
        // the last day.
        clock.rewards = {{"Coins", 100}, {"Gems", 5}};
        object("DailyRewardsView").addComponent<DailyRewardsView>();
    }
};

TEST_F(TimedRewardsTest, TheListenerLogsClaimedPrizesOnlyWhileEnabled) {
    auto& listener = object("PrizeClaimListener").addComponent<PrizeClaimListener>();
    LogCapture log;
    TimedRewardClock::instance.get()->ClaimPrize(1);
    EXPECT_TRUE(log.contains("Gems 5"));

    listener.setEnabled(false);
    // Drops the line from the first claim, so an empty log means the disabled listener wrote
    // nothing.
    log.clear();
    TimedRewardClock::instance.get()->ClaimPrize(0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TimedRewardsTest, TheClaimButtonsReachTheDailyView) {
    object("PrizeClaimListener").addComponent<PrizeClaimListener>();
    Button* claim = button("claimbtn");
    Button* advance = button("AdvanceDay");
    auto& wiring = object("myClaim").addComponent<myClaim>();
    wiring.claimbtn = claim;
    wiring.AdvanceDay = advance;
    // The buttons were assigned after addComponent, so a frame passes before the first click.
    frames(1);
    LogCapture log;
    claim->click();
    advance->click();
    claim->click();
    // Day 0 pays Coins, the advance moves to day 1, and that pays Gems. The exact list also shows
    // that advancing logs nothing.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Coins 100", "Gems 5"}));
    advance->click();
    EXPECT_EQ(DailyRewardsView::instance.get()->currentDay, 0) << "after the last day, the first";
}

TEST_F(TimedRewardsTest, TheMultiplierOffersItsAmountForCode21) {
    GameObject& multiplier = object("Multiplier");
    // Made a child of the multiplier, since disableThis is expected to switch off the parent
    // object.
    auto& index = engine.world().create("RewardIndex", &multiplier).addComponent<RewardIndex>();
    index.RewardText = label("RewardText");
    index.Index4();
    EXPECT_EQ(index.RewardValue, 4);
    EXPECT_EQ(index.RewardText->text(), "GET REWARD  800");
    // Each step is worth 200: 4 gives 800 and 3 gives 600.
    index.RewardValue = 3;
    index.updateReward();
    EXPECT_EQ(index.RewardText->text(), "GET REWARD  600");
    EXPECT_EQ(AdsManager::rewardType, 21);
    index.disableThis();
    EXPECT_FALSE(multiplier.activeSelf());
}

TEST_F(TimedRewardsTest, TheDispatcherPaysOnlyItsOwnOptions) {
    std::vector<int> paid;
    // Declared after paid, which its callbacks hold by reference, so it is destroyed first.
    auto grants = RewardGrants::add({{3, [&] { paid.push_back(3); }},
                                     {5, [&] { paid.push_back(5); }},
                                     {20, [&] { paid.push_back(20); }},
                                     {17, [&] { paid.push_back(17); }}});
    auto& dispatcher = object("RewarderAds").addComponent<RewarderAds>();
    // 5 and 20 have grants here but must be passed over, and 0 has none, which leaves 3 and 17.
    for (int option : {3, 5, 20, 17, 0}) {
        dispatcher.option = option;
        dispatcher.AdFinished();
    }
    EXPECT_EQ(paid, (std::vector<int>{3, 17}));

    LogCapture log;
    dispatcher.option = 9;
    dispatcher.AdFinished();
    EXPECT_TRUE(log.contains("RewarderAds: no live owner pays option 9"));
}

}  // namespace
}  // namespace nm::test
