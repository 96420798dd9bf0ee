#include "platform/Engine.h"

#include <chrono>
#include <cmath>

#include "platform/Debug.h"

namespace nm {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(ClockSource& clock, PrefStore& prefs)
    : clock_(clock),
      prefs_(prefs),
      previous_(g_current),
      lastClock_(clock.seconds()),
      startClock_(lastClock_),
      wallClock_(clock),
      world_(*this),
      touches_(*this),
      scenes_(*this) {
    g_current = this;
    time_.fixedDeltaTime = clockSettings_.fixedStep;
    world_.addDestroyListener([this](GameObject& object) { tweens_.killTweensOf(object); });
}

Engine::~Engine() {
    // Objects go first: their destroyed calls may still use the schedulers.
    world_.destroyEverything();
    routines_.stopAll();
    g_current = previous_;
}

Engine& Engine::current() {
    return *g_current;
}
Engine* Engine::currentOrNull() {
    return g_current;
}

// Frame order:
//   0. the rest of a scene build that the last frame started
//   1. time: the real delta since the last frame becomes the game delta and a number of fixed
//      steps (planFrame); time that piles up beyond one long frame is dropped
//   2. main-thread queue: callbacks handed over by other threads
//   3. scene-start calls of components that have not started
//   4. fixed steps: per-step calls, then the physics world (contacts are handed out after it),
//      then the physics hook
//   5. scene-start calls again (components made by fixed steps), then per-frame calls
//   6. routines and scheduled calls that are due
//   7. tweens
//   8. late calls
//   9. render
//  10. audio: the output takes the real time's worth of sound from the mixer
//  11. end-of-frame routines
//  12. deferred destroys
//  13. a pending scene load (the world view starts empty for the new scene)
void Engine::frame() {
    // Wall time by phase, when a recorder listens; the front end adds its present itself.
    using Wall = std::chrono::steady_clock;
    auto mark = Wall::now();
    const auto lap = [&](FramePhase phase) {
        const auto next = Wall::now();
        if (frameTimes_)
            frameTimes_->add(phase, std::chrono::duration<double>(next - mark).count());
        mark = next;
    };

    // The rest of a scene build, at the time of the frame that started it.
    scenes_.finishBuild();
    const double now = clock_.seconds();
    const FramePlan plan =
        planFrame(now - lastClock_, time_.timeScale, accumulator_, clockSettings_);
    lastClock_ = now;
    accumulator_ = plan.accumulator;
    time_.deltaTime = plan.gameDelta;
    time_.unscaledDeltaTime = plan.realDelta;
    time_.gameTime += plan.gameDelta;
    time_.realTime = now - startClock_;
    ++time_.frameCount;
    routines_.setNow(time_.gameTime, time_.realTime);

    mainThread_.drain();
    world_.runStarts();
    lap(FramePhase::Logic);
    for (int i = 0; i < plan.fixedSteps; ++i) {
        world_.runFixedUpdate();
        physics_.step(clockSettings_.fixedStep);
    }
    lap(FramePhase::Physics);
    world_.runStarts();
    world_.runUpdate();
    routines_.runDue();
    invokes_.runDue(time_.gameTime);
    tweens_.step(plan.gameDelta, plan.realDelta);
    world_.runLateUpdate();
    lap(FramePhase::Logic);
    if (render) {
        const double presented = frameTimes_ ? frameTimes_->spent(FramePhase::Present) : 0.0;
        render();
        lap(FramePhase::Render);
        if (frameTimes_) {
            frameTimes_->add(FramePhase::Render,
                             presented - frameTimes_->spent(FramePhase::Present));
        }
    }
    audio_.pump(plan.realDelta);
    routines_.runEndOfFrame();
    world_.flushDestroys();
    scenes_.performPendingLoad();
    lap(FramePhase::Logic);
    if (frameTimes_) frameTimes_->endFrame(time_.frameCount, scenes_.activeSceneIndex());
}

void Engine::dropElapsedTime() {
    lastClock_ = clock_.seconds();
    accumulator_ = 0.0;
}

void Engine::sendFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    world_.broadcastFocus(focused);
}

void Engine::sendBackground() {
    if (inBackground_) return;
    sendFocus(false);
    inBackground_ = true;
    world_.broadcastPause(true);
}

void Engine::sendForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    dropElapsedTime();
    world_.broadcastPause(false);
    sendFocus(true);
}

void Engine::requestQuit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    world_.broadcastQuit();
}

double Time::deltaTime() {
    return Engine::current().time().deltaTime;
}
double Time::unscaledDeltaTime() {
    return Engine::current().time().unscaledDeltaTime;
}
double Time::time() {
    return Engine::current().time().gameTime;
}
double Time::realtimeSinceStartup() {
    return Engine::current().time().realTime;
}
double Time::timeScale() {
    return Engine::current().time().timeScale;
}
double Time::fixedDeltaTime() {
    return Engine::current().time().fixedDeltaTime;
}
long Time::frameCount() {
    return Engine::current().time().frameCount;
}

void Time::setTimeScale(double scale) {
    if (!std::isfinite(scale) || scale < 0.0) {
        Debug::warning("Time scale " + std::to_string(scale) + " refused");
        return;
    }
    Engine::current().time().timeScale = scale;
}

void advance(Engine& engine, ManualClock& clock, double seconds, double frameSeconds) {
    const long frames = std::lround(seconds / frameSeconds);
    for (long i = 0; i < frames && !engine.quitRequested(); ++i) {
        clock.advance(frameSeconds);
        engine.frame();
    }
}

}  // namespace nm
