/*
 * Checks the arithmetic that turns a run's measures into a payout: a clear adds a given base, a
 * fail pays from the measures alone, and both end as whole ints.
 */
#include <gtest/gtest.h>

#include <limits>

#include "driving/RunPayout.h"

namespace nm {
namespace {

RunMeasures road(float distance, int nearMisses, float highSpeed, float opposite) {
    RunMeasures run;
    run.distance = distance;
    run.nearMisses = nearMisses;
    run.highSpeedCurrent = highSpeed;
    run.opposideDirectionCurrent = opposite;
    return run;
}

TEST(RunPayout, ClearAndFailOfTheSameRoad) {
    const RunMeasures run = road(1.25f, 3, 4.5f, 2.75f);
    // 20 + 500 + 125 + 45 + 30, plus one: the opposite streak counts as 2 whole seconds.
    EXPECT_EQ(RunPayout::clear(run, 500), 721);
    // 45 + 125 + 30 + 27.5, truncated.
    EXPECT_EQ(RunPayout::fail(run), 227);
}

TEST(RunPayout, AnOppositeStreakUnderASecondAddsNothingToAClear) {
    // For a clear the 0.9 is cut to 0 whole seconds, leaving 100 + 1; a fail scales it first, so
    // 0.9 pays 9.
    EXPECT_EQ(RunPayout::clear(road(0.0f, 0, 0.0f, 0.9f), 100), 101);
    EXPECT_EQ(RunPayout::fail(road(0.0f, 0, 0.0f, 0.9f)), 9);
}

TEST(RunPayout, AValueNoIntHoldsGivesTheLowestInt) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(RunPayout::fail(road(inf, 0, 0.0f, 0.0f)), std::numeric_limits<int>::min());
    EXPECT_EQ(RunPayout::truncate(std::numeric_limits<float>::quiet_NaN()),
              std::numeric_limits<int>::min());
    // Going to -3 rather than -4 shows that the cut is toward zero.
    EXPECT_EQ(RunPayout::truncate(-3.9f), -3);
}

}  // namespace
}  // namespace nm
