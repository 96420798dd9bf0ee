#pragma once

#include <functional>

#include "platform/AdOverlay.h"
#include "platform/AppServices.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/FrameClock.h"
#include "platform/FrameTimeRecorder.h"
#include "platform/Input.h"
#include "platform/InvokeScheduler.h"
#include "platform/MainThreadQueue.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/RoutineScheduler.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/TouchInput.h"
#include "platform/WallClock.h"
#include "platform/World.h"
#include "platform/WorldView.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/UiNavigator.h"

namespace nm {

// One running game: the clock, the object tree, the schedulers and the frame loop. Game code
// reaches it through `Engine::current()` and the static facades (Time, SceneManager::LoadScene).
class Engine {
  public:
    Engine(ClockSource& clock, PrefStore& prefs);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    World& world() { return world_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }
    TweenRunner& tweens() { return tweens_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    PrefStore& prefs() { return prefs_; }
    Device& device() { return device_; }
    TimeState& time() { return time_; }
    // The local date and time every reward timer reads.
    WallClock& wallClock() { return wallClock_; }
    Random& random() { return random_; }
    PhysicsWorld& physics() { return physics_; }
    InputState& input() { return input_; }
    AppServices& services() { return services_; }
    TouchInput& touches() { return touches_; }
    Audio& audio() { return audio_; }
    WorldView& worldView() { return worldView_; }
    AdOverlay& adOverlay() { return adOverlay_; }
    UiNavigator& navigator() { return navigator_; }
    const FrameClockSettings& clockSettings() const { return clockSettings_; }

    // Runs one frame with the time the clock has moved since the last one.
    void frame();
    // Forgets the time since the last frame (after loading or a stay in the background).
    void dropElapsedTime();

    // The platform's app-state notifications. Focus: the app is on screen but another window or
    // a system dialog has the player's input (alt-tab on a desktop, a phone's notification
    // shade). Background: the app is not on screen at all; no frames run until it is back, and
    // the time away is dropped. Going to the background loses the focus first; coming back
    // gives it back after the foreground call. Each call is sent once per change.
    void sendFocus(bool focused);
    void sendBackground();
    void sendForeground();
    bool inBackground() const { return inBackground_; }
    bool focused() const { return focused_; }
    void requestQuit();
    bool quitRequested() const { return quitRequested_; }

    // Measures every frame by phase while set; null (the default) measures nothing.
    void setFrameTimes(FrameTimeRecorder* recorder) { frameTimes_ = recorder; }
    FrameTimeRecorder* frameTimes() { return frameTimes_; }

    // The front end's drawing, run at its place in the frame.
    std::function<void()> render;

  private:
    ClockSource& clock_;
    PrefStore& prefs_;
    Engine* previous_;
    FrameClockSettings clockSettings_;
    TimeState time_;
    double lastClock_;
    double startClock_;
    WallClock wallClock_;
    Random random_;
    double accumulator_ = 0.0;
    bool quitRequested_ = false;
    bool inBackground_ = false;
    FrameTimeRecorder* frameTimes_ = nullptr;
    bool focused_ = true;
    Device device_;
    AppServices services_;
    MainThreadQueue mainThread_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    InputState input_;
    PhysicsWorld physics_;  // outlives the objects, whose bodies it holds
    TweenRunner tweens_;
    Audio audio_;  // outlives the objects, whose sources stop when they go
    WorldView worldView_;
    AdOverlay adOverlay_;
    World world_;
    UiNavigator navigator_{world_};
    TouchInput touches_;
    SceneManager scenes_;
};

// Steps a manual clock and the engine together, frame by frame (tests and the simulator).
void advance(Engine& engine, ManualClock& clock, double seconds, double frameSeconds = 1.0 / 60);

}  // namespace nm
