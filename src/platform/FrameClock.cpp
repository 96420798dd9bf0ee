/*
 * Turns one frame's real time into game time and whole fixed steps. The remainder goes back to the
 * caller, who must pass it in as the next frame's accumulator.
 */
#include "platform/FrameClock.h"

#include <algorithm>

namespace nm {

FramePlan planFrame(double realDelta, double timeScale, double accumulator,
                    const FrameClockSettings& settings) {
    FramePlan plan;
    plan.realDelta = std::max(realDelta, 0.0);
    const double clamped = std::min(plan.realDelta, settings.maxDelta);
    plan.gameDelta = clamped * std::max(timeScale, 0.0);
    double pending = accumulator + plan.gameDelta;
    // A tiny epsilon keeps 0.02 + 0.02 + ... from losing a step to rounding.
    const double eps = 1e-9;
    int steps = static_cast<int>((pending + eps) / settings.fixedStep);
    if (steps > settings.maxFixedSteps) {
        steps = settings.maxFixedSteps;
        // Drops the excess: at scale 2 a 0.25 s frame asks for 25 steps of 0.02, runs 13 and
        // carries nothing over.
        pending = steps * settings.fixedStep;
    }
    plan.fixedSteps = steps;
    // The epsilon can grant a step slightly early, leaving a tiny negative remainder.
    plan.accumulator = std::max(pending - steps * settings.fixedStep, 0.0);
    return plan;
}

}  // namespace nm
