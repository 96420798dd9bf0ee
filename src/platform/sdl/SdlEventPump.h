#pragma once

#include <SDL.h>

#include <functional>
#include <map>

#include "platform/Math.h"

namespace nm {

class Engine;

// Turns SDL's events into the engine's input: the left mouse button as finger 0 and real
// touches as fingers from 1 (so a touch screen's mouse echo is ignored), driving keys into the
// input state, the back key into BackKey presses, focus changes and the app leaving or coming
// back into the background notifications, and a close into a quit.
class SdlEventPump {
  public:
    struct Hooks {
        std::function<void()> toggleFullscreen;
        // Called with false when the app goes to the background, true when it comes back.
        std::function<void(bool)> focusChanged;
    };

    SdlEventPump(Engine& engine, Hooks hooks) : engine_(engine), hooks_(std::move(hooks)) {}

    // Screen pixels per window point (above 1 on high-density displays).
    void setPixelsPerPoint(Vec2 scale) { pixelsPerPoint_ = scale; }

    void handle(const SDL_Event& event);

  private:
    void handleKey(const SDL_KeyboardEvent& key);
    void handleWindow(const SDL_WindowEvent& window);
    void handleFinger(const SDL_TouchFingerEvent& finger);
    int fingerNumber(SDL_FingerID id, bool assign);
    Vec2 screenSize() const;

    Engine& engine_;
    Hooks hooks_;
    Vec2 pixelsPerPoint_{1.0f, 1.0f};
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace nm
