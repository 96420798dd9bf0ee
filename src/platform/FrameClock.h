#pragma once

namespace nm {

struct FrameClockSettings {
    double fixedStep = 0.02;
    // A longer frame (a hitch, a load, the app in the background) is cut to this much game
    // time instead of being replayed.
    double maxDelta = 0.25;
    int maxFixedSteps = 13;
};

struct FramePlan {
    int fixedSteps = 0;
    double gameDelta = 0.0;
    double realDelta = 0.0;
    double accumulator = 0.0;  // scaled time left over for the next frame's fixed steps
};

// Pure: turns a measured real frame delta and the time scale into the frame's time budget.
FramePlan planFrame(double realDelta, double timeScale, double accumulator,
                    const FrameClockSettings& settings = {});

}  // namespace nm
