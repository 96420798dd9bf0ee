#pragma once

namespace nm {

// Frame timing as the game sees it. Values are set by the frame loop of the current Engine.
class Time {
  public:
    static double deltaTime();
    static double unscaledDeltaTime();
    static double time();                  // game time: stops while the time scale is 0
    static double realtimeSinceStartup();  // real time: never stops
    static double timeScale();
    static void setTimeScale(double scale);
    static double fixedDeltaTime();
    static long frameCount();
};

struct TimeState {
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double gameTime = 0.0;
    double realTime = 0.0;
    double timeScale = 1.0;
    double fixedDeltaTime = 0.02;
    long frameCount = 0;
};

}  // namespace nm
