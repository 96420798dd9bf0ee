#include <gtest/gtest.h>

#include <limits>

#include "driving/RunPayout.h"

namespace nm {
namespace {

TEST(RunPayout, ClearAndFailOfTheSameRoad) {
    const RunMeasures run{.distance = 1.25f,
                          .nearMisses = 3,
                          .highSpeedCurrent = 4.5f,
                          .opposideDirectionCurrent = 2.75f};
    // 20 + 500 + 125 + 45 + 30, plus one: the opposite streak counts as 2 whole seconds.
    EXPECT_EQ(RunPayout::clear(run, 500), 721);
    // 45 + 125 + 30 + 27.5, truncated.
    EXPECT_EQ(RunPayout::fail(run), 227);
}

TEST(RunPayout, AnOppositeStreakUnderASecondAddsNothingToAClear) {
    EXPECT_EQ(RunPayout::clear({.opposideDirectionCurrent = 0.9f}, 100), 101);
    EXPECT_EQ(RunPayout::fail({.opposideDirectionCurrent = 0.9f}), 9);
}

TEST(RunPayout, AValueNoIntHoldsGivesTheLowestInt) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(RunPayout::fail({.distance = inf}), std::numeric_limits<int>::min());
    EXPECT_EQ(RunPayout::truncate(std::numeric_limits<float>::quiet_NaN()),
              std::numeric_limits<int>::min());
    EXPECT_EQ(RunPayout::truncate(-3.9f), -3);
}

}  // namespace
}  // namespace nm
