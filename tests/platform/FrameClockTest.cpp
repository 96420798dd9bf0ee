/*
 * Checks how a frame's real time becomes game time and a number of fixed steps, with the unused
 * remainder carried in an accumulator.
 */
#include <gtest/gtest.h>

#include "platform/FrameClock.h"

namespace nm {
namespace {

struct Case {
    double realDelta;
    double timeScale;
    int steps;
    double gameDelta;
};

TEST(FrameClock, PlansStepsFromScaledTime) {
    const Case cases[] = {
        {1.0 / 60, 1.0, 0, 1.0 / 60},  // below one step: carried over
        {0.033, 1.0, 1, 0.033},       {0.25, 1.0, 12, 0.25},
        {2.0, 1.0, 12, 0.25},  // a hitch is cut, not replayed
        {0.5, 0.0, 0, 0.0},           {0.25, 0.001, 0, 0.00025},
        {-1.0, 1.0, 0, 0.0},
    };
    for (const Case& c : cases) {
        // With steps of 0.02 s, a frame of 0.25 s gives 12 steps and leaves 0.01 s over. A frame
        // of 2 s is first cut to 0.25 s, and a negative one counts as zero.
        FramePlan plan = planFrame(c.realDelta, c.timeScale, 0.0);
        EXPECT_EQ(plan.fixedSteps, c.steps) << c.realDelta << " x " << c.timeScale;
        EXPECT_NEAR(plan.gameDelta, c.gameDelta, 1e-12) << c.realDelta << " x " << c.timeScale;
        EXPECT_GE(plan.accumulator, 0.0);
        EXPECT_LT(plan.accumulator, 0.02 + 1e-12);
    }
}

TEST(FrameClock, SixtyFramesGiveFiftyStepsPerSecond) {
    double accumulator = 0.0;
    int steps = 0;
    for (int i = 0; i < 60 * 10; ++i) {
        FramePlan plan = planFrame(1.0 / 60, 1.0, accumulator);
        accumulator = plan.accumulator;
        steps += plan.fixedSteps;
    }
    // Ten seconds hold exactly 500 steps, so a step lost to rounding over the 600 sums would show.
    EXPECT_EQ(steps, 500);
}

TEST(FrameClock, StepCountIsBounded) {
    FrameClockSettings settings;
    FramePlan plan = planFrame(0.25, 1.0, 0.019, settings);
    EXPECT_LE(plan.fixedSteps, settings.maxFixedSteps);
    EXPECT_LT(plan.accumulator, settings.fixedStep);
}

}  // namespace
}  // namespace nm
