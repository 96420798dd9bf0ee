/*
 * Checks labels that count up from zero to the number in their own text, keeping the words and
 * units around it. Each test writes the text, starts the count, and runs the engine either partway
 * or past the end of the count, which takes about a second.
 */
#include <gtest/gtest.h>

#include <string>

#include "packages/traffic/NumberCountAnimation.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

using test::EngineTest;

struct CountTest : EngineTest {
    NumberCountAnimation& label(const std::string& name, const std::string& text,
                                GameObject* parent = nullptr) {
        GameObject& o = engine.world().createUI(name, parent);
        o.addComponent<Text>().setText(text);
        return o.addComponent<NumberCountAnimation>();
    }
    static std::string shown(NumberCountAnimation& counter) {
        return counter.getComponent<Text>()->text();
    }
};

TEST_F(CountTest, CountsUpToTheNumberTheLabelShowedAndKeepsItsWords) {
    auto& best = label("BestScore", "Best Score: 1234");
    best.Animate();
    EXPECT_EQ(shown(best), "Best Score: 0");
    run(0.5);
    // "Best Score: " is 12 characters long, so the digits start at index 12. Half of 1234 is 617,
    // and the wide bounds leave room for frame timing.
    const int midway = std::stoi(shown(best).substr(12));
    EXPECT_GT(midway, 400);
    EXPECT_LT(midway, 800);
    run(0.6);
    EXPECT_EQ(shown(best), "Best Score: 1234");
    EXPECT_FALSE(best.counting());
}

TEST_F(CountTest, DecimalsAndUnitsSurvive) {
    auto& time = label("Overspeed", "12.5s");
    time.Animate();
    run(0.5);
    // Halfway to 12.5 is 6.25, whose shown digit hangs on rounding and frame timing, so just the
    // length is compared: one decimal and the unit.
    EXPECT_EQ(shown(time).size(), std::string("6.2s").size());
    run(0.6);
    EXPECT_EQ(shown(time), "12.5s");
}

TEST_F(CountTest, ItCountsWhileTheGameStandsStill) {
    auto& total = label("LF_TotalBonusReward", "721");
    Time::setTimeScale(0.0);
    total.Animate();
    run(1.1);
    EXPECT_EQ(shown(total), "721");
}

TEST_F(CountTest, APanelStartsAllItsLabelsAndTheOrderOfTheMessagesDoesNotMatter) {
    GameObject& panel = engine.world().createUI("content");
    auto& score = label("CurrentScore", "Current Score: 80", &panel);
    // This label sits under the other label, so the panel's call has to reach deeper than its
    // direct children.
    auto& money = label("totalMoney", "757", engine.world().find("CurrentScore"));
    NumberCountAnimation::animateAll(panel);
    EXPECT_TRUE(score.counting());
    EXPECT_DOUBLE_EQ(money.targetNumber(), 757.0);
    run(1.1);
    EXPECT_EQ(shown(score), "Current Score: 80");
    EXPECT_EQ(shown(money), "757");
}

TEST_F(CountTest, AHiddenLabelShowsTheFinalNumber) {
    auto& total = label("Total", "300");
    total.Animate();
    run(0.3);
    total.gameObject().setActive(false);
    // Read with no frame in between: hiding the label completes the count at once instead of
    // leaving a partial number.
    EXPECT_EQ(shown(total), "300");
    total.gameObject().setActive(true);
    total.Animate();
    EXPECT_TRUE(total.counting());
}

TEST_F(CountTest, ALabelWithoutANumberIsLeftAlone) {
    LogCapture log;
    auto& words = label("Reason", "CAR CRASHED!");
    words.Animate();
    run(1.1);
    EXPECT_EQ(shown(words), "CAR CRASHED!");
    EXPECT_TRUE(log.contains("NumberCountAnimation on Reason: no number in \"CAR CRASHED!\""));
}

}  // namespace
}  // namespace nm
