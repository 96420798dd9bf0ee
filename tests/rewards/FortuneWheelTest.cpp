/*
 * Checks a prize wheel from the weighted draw to the payout and the countdown to the next free
 * spin. create() builds a wheel whose sectors pay their own value, a click or a grant starts a
 * spin, and running frames turns the wheel until the reward callback adds the coins. The time of
 * the last free spin is stored as a tick count, and tests move the device clock to see how the
 * countdown follows it.
 */
#include <gtest/gtest.h>

#include "ads/RewardGrants.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/RewardsFixture.h"

namespace nm::test {
namespace {

class FortuneWheelTest : public RewardsTest {
  protected:
    // A wheel of `values`, each sector paying its value; weights 100 unless given.
    FortuneWheelManager& create(std::vector<int> values, std::vector<int> weights = {}) {
        return build<FortuneWheelManager>("FortuneWheel", [&](FortuneWheelManager& w) {
            w.PaidTurnButton = button("PaidTurnButton");
            w.FreeTurnButton = button("FreeTurnButton");
            w.adBtn = &object("adBtn");
            w.backBnt = &object("backBnt");
            w.Circle = &object("Circle");
            w.DeltaCoinsText = label("DeltaCoinsText");
            w.CurrentCoinsText = label("CurrentCoinsText");
            w.NextFreeTurnTimerText = label("NextFreeTurnTimerText");
            w.amountText = label("amountText");
            w.adPanel = &object("adPanel");
            w.claimPanel = &object("claimPanel");
            // Counts the wheel's requests to refresh the menu's coin display.
            w.menu.RefreshCoinsText = [this] { ++refreshes; };
            for (size_t i = 0; i < values.size(); ++i) {
                FortuneWheelSector sector;
                sector.RewardValue = values[i];
                if (i < weights.size()) sector.Probability = weights[i];
                // The value is copied into the callback because the list is gone when create()
                // returns, while the reward is paid at the end of a spin.
                sector.RewardCallback = [&w, v = values[i]] { w.RewardCoins(v); };
                w.Sectors.push_back(sector);
            }
            // Runs last, so a test can override anything set above. It has to be assigned before
            // create() is called.
            configure(w);
        });
    }
    std::function<void(FortuneWheelManager&)> configure = [](FortuneWheelManager&) {};

    // The extra tenth of a second makes sure that a frame falls after the end of the spin.
    void spinToTheEnd() { run(FortuneWheelManager::kSpinSeconds + 0.1); }
    std::string timer() {
        return engine.world().find("NextFreeTurnTimerText")->getComponent<Text>()->text();
    }
    std::string text(const char* name) {
        return engine.world().find(name)->getComponent<Text>()->text();
    }

    int refreshes = 0;
};

TEST_F(FortuneWheelTest, EverySectorIsDrawnInProportionToItsWeight) {
    struct Case {
        std::vector<int> weights;
        std::vector<int> expected;  // draws per sector over every r from 1 to the total
    };
    const Case cases[] = {
        {{100, 100, 100, 100}, {100, 100, 100, 100}},
        {{1, 0, 3, 6}, {1, 0, 3, 6}},
        {{5}, {5}},
    };
    for (const Case& c : cases) {
        std::vector<FortuneWheelSector> sectors(c.weights.size());
        int total = 0;
        for (size_t i = 0; i < sectors.size(); ++i) total += sectors[i].Probability = c.weights[i];
        std::vector<int> counts(sectors.size());
        // Going through each possible r once gives exact counts without chance. Weights 1, 0, 3
        // and 6 make ten draws, and the sector of weight 0 must get none of them.
        for (int r = 1; r <= total; ++r) ++counts[FortuneWheelManager::SectorForDraw(sectors, r)];
        EXPECT_EQ(counts, c.expected);
    }
}

TEST_F(FortuneWheelTest, AFreeSpinLandsOnTheDrawnSectorAndPaysIt) {
    FortuneWheelManager& wheel = create({100, 200, 300, 400, 500, 600, 700, 800});
    frames(1);
    ASSERT_TRUE(wheel._isFreeTurnAvailable);
    EXPECT_TRUE(engine.world().find("FreeTurnButton")->activeSelf());

    wheel.TurnWheelButtonClick();
    ASSERT_TRUE(wheel._isStarted);
    // _finalSector points into the Sectors list, so the distance from its first element is the
    // index. That holds only while the list is not resized.
    const size_t drawn = static_cast<size_t>(wheel._finalSector - wheel.Sectors.data());
    // Eight sectors are 45 degrees wide each, and 1800 is five full turns. Index 0 therefore stops
    // at 1845 and index 7 at 2160.
    EXPECT_EQ(wheel._finalAngle, 45.0f * static_cast<float>(drawn + 1) + 1800.0f);
    // The time is stored when the spin starts, so the wait for the next free one runs while the
    // wheel turns.
    EXPECT_EQ(store.getString("LastFreeTurnTimeTicks"), std::to_string(now().ticks));
    EXPECT_FALSE(wheel._isFreeTurnAvailable);
    EXPECT_FALSE(engine.world().find("backBnt")->activeSelf());

    run(2.0);
    const float midway = engine.world().find("Circle")->transform().localEulerAngles.z;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, wheel._finalAngle);
    EXPECT_EQ(coins(), 0) << "nothing is paid while the wheel turns";

    spinToTheEnd();
    // The draw is random, so the expected amounts are taken from whichever sector came up.
    const int value = wheel.Sectors[drawn].RewardValue;
    EXPECT_FALSE(wheel._isStarted);
    EXPECT_EQ(engine.world().find("Circle")->transform().localEulerAngles.z, wheel._finalAngle);
    // Whole turns are removed so that the next spin starts where this one stopped: 1845 becomes
    // 45.
    EXPECT_EQ(wheel._startAngle, std::fmod(wheel._finalAngle, 360.0f));
    EXPECT_EQ(coins(), value);
    EXPECT_EQ(text("CurrentCoinsText"), std::to_string(value));
    EXPECT_EQ(text("amountText"),
              "You Got " + std::to_string(value) + " Coins Watch ad to Double your Reward!");
    EXPECT_TRUE(engine.world().find("adPanel")->activeSelf());
    EXPECT_GT(refreshes, 0);
    EXPECT_EQ(text("DeltaCoinsText"), "+" + std::to_string(value));
    run(1.1);
    EXPECT_FALSE(engine.world().find("DeltaCoinsText")->activeSelf());
}

TEST_F(FortuneWheelTest, DoublingAWinOf100Gives200) {
    // Equal sectors make the win 100 whatever is drawn.
    FortuneWheelManager& wheel = create({100, 100, 100});
    frames(1);
    wheel.TurnWheelButtonClick();
    spinToTheEnd();
    ASSERT_EQ(coins(), 100);
    // The grant adds the last win once more, 100 + 100.
    ASSERT_TRUE(RewardGrants::run(26));
    EXPECT_EQ(coins(), 200);
    EXPECT_TRUE(engine.world().find("claimPanel")->activeSelf());
}

TEST_F(FortuneWheelTest, PaidSpinsCostTurnCostAndAnAdSpinCostsNothing) {
    FortuneWheelManager& wheel = create({100});
    frames(1);
    wheel.TurnWheelButtonClick();  // the free spin of this creation
    spinToTheEnd();
    ASSERT_EQ(coins(), 100);

    wheel.TurnWheelButtonClick();  // 100 coins do not pay for a spin of 500
    EXPECT_FALSE(wheel._isStarted);
    EXPECT_EQ(coins(), 100);

    store.setInt("Coins", 600);
    wheel.TurnWheelButtonClick();
    EXPECT_TRUE(wheel._isStarted);
    // The price of 500 is taken when the spin starts, leaving 100 of 600. The win follows at the
    // end and makes 200.
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(text("DeltaCoinsText"), "-500");
    frames(1);
    EXPECT_FALSE(wheel.PaidTurnButton->interactable) << "no second spin while one runs";
    spinToTheEnd();
    EXPECT_EQ(coins(), 200);

    store.setInt("Coins", 0);
    // This grant starts a spin at a price of 0, so an empty balance does not stop it and the
    // change reads -0.
    ASSERT_TRUE(RewardGrants::run(25));
    EXPECT_TRUE(wheel._isStarted);
    EXPECT_EQ(text("DeltaCoinsText"), "-0");
    spinToTheEnd();
    EXPECT_EQ(coins(), 100);
}

TEST_F(FortuneWheelTest, TheDefaultPeriodCountsTenSecondsDownThenIsReady) {
    FortuneWheelManager& wheel = create({100});
    frames(1);
    wheel.TurnWheelButtonClick();
    frames(1);
    // One frame has already passed, so slightly less than ten seconds remain and the display cuts
    // them to 9. After five more seconds it shows 4, and the next five go past the end.
    EXPECT_EQ(timer(), "00:00:09");
    EXPECT_TRUE(engine.world().find("PaidTurnButton")->activeSelf());
    run(5.0);
    EXPECT_EQ(timer(), "00:00:04");
    run(5.0);
    EXPECT_EQ(timer(), "Ready!");
    EXPECT_TRUE(wheel._isFreeTurnAvailable);
}

TEST_F(FortuneWheelTest, ACountdownOfADayOrMoreShowsTheHoursBelow24) {
    configure = [](FortuneWheelManager& w) { w.TimerMaxHours = 25; };
    FortuneWheelManager& wheel = create({100});
    frames(1);
    wheel.TurnWheelButtonClick();
    frames(1);
    // The wait is 25 hours and 10 seconds. The text has no place for days, so 24 hours drop out
    // and 1 is shown.
    EXPECT_EQ(timer(), "01:00:09");
}

TEST_F(FortuneWheelTest, ACreationAlwaysOffersAFreeSpinAndAFutureLastSpinKeepsTheTimerRunning) {
    store.setString("LastFreeTurnTimeTicks",
                    std::to_string((now() + TimeSpan::fromHours(2)).ticks));
    store.setInt("dailyon", 1);
    FortuneWheelManager& wheel = create({100});
    EXPECT_TRUE(wheel._isFreeTurnAvailable) << "every creation starts with a free spin";

    wheel.SetNextFreeTime();
    frames(1);
    // The period is counted from the stored time: two hours ahead plus ten seconds, less the frame
    // just run. SetNextFreeTime() applies it, replacing the free spin given at creation.
    EXPECT_EQ(timer(), "02:00:09");
    setClock(now() + TimeSpan::fromHours(2));
    frames(1);
    EXPECT_EQ(timer(), "00:00:09");
    EXPECT_FALSE(wheel._isFreeTurnAvailable);
}

TEST_F(FortuneWheelTest, AStoredLastSpinThatIsNoTickCountIsLoggedAndThePeriodStartsNow) {
    store.setString("LastFreeTurnTimeTicks", "12/25/2026 10:00:00");
    LogCapture log;
    FortuneWheelManager& wheel = create({100});
    EXPECT_TRUE(
        log.contains("LastFreeTurnTimeTicks \"12/25/2026 10:00:00\" is not a tick count: the "
                     "period starts now"));
    wheel.SetNextFreeTime();
    // No frame runs between the call and this check, so now() has not moved and the times can be
    // compared exactly.
    EXPECT_EQ(wheel._nextFreeTurnTime, now() + TimeSpan::of(0, 0, 10));
    // The text that could not be read is left in the store and is not replaced by the new time.
    EXPECT_EQ(store.getString("LastFreeTurnTimeTicks"), "12/25/2026 10:00:00") << "nothing lost";
}

TEST_F(FortuneWheelTest, TheFirstCreationStoresTheFlagAndTheTime) {
    create({100});
    EXPECT_EQ(store.getInt("dailyon"), 1);
    EXPECT_EQ(store.getString("LastFreeTurnTimeTicks"), std::to_string(now().ticks));
}

TEST_F(FortuneWheelTest, AClockMovedBackwardsDelaysTheNextFreeSpin) {
    FortuneWheelManager& wheel = create({100});
    frames(1);
    wheel.TurnWheelButtonClick();
    spinToTheEnd();
    setClock(at(25, 9));
    // The spin began at 10:00. Going back to 09:00 and waiting an hour only returns to 10:00, so
    // nearly the whole ten-second period is still ahead, and run(10.0) covers it.
    setClock(now() + TimeSpan::fromHours(1));
    frames(1);
    EXPECT_FALSE(wheel._isFreeTurnAvailable) << "an hour back is an hour more to wait";
    run(10.0);
    EXPECT_TRUE(wheel._isFreeTurnAvailable);
}

TEST_F(FortuneWheelTest, WithoutFreeSpinsTheTimerIsHidden) {
    // Built by hand because create() would leave free spins on. Both fields are set before
    // endBuild(), and no frame runs afterwards, so the wrapper has to be hidden by the time the
    // build ends.
    engine.world().beginBuild();
    GameObject& wrapper = object("NextTurnTimerWrapper");
    auto& wheel = object("FortuneWheel").addComponent<FortuneWheelManager>();
    wheel.NextTurnTimerWrapper = &wrapper;
    wheel.IsFreeTurnEnabled = false;
    engine.world().endBuild();
    EXPECT_FALSE(wrapper.activeSelf());
    // With free spins off, the creation must not store its first-time flag either.
    EXPECT_FALSE(store.hasKey("dailyon"));
}

}  // namespace
}  // namespace nm::test
