#pragma once

#include <SDL.h>

#include <functional>
#include <map>

#include "platform/Math.h"
#include "platform/sdl/SdlGamepads.h"

namespace nm {

class Engine;

// Turns SDL's events into the engine's input: the left mouse button as finger 0 and real
// touches as fingers from 1 (so a touch screen's mouse echo is ignored), driving keys (by their
// place on the keyboard, so WASD sits under the same fingers on every layout) into the input
// state, the back key into BackKey presses, the window losing or gaining the input into focus
// changes, the window hidden or minimised (or a phone app leaving the screen) and shown again
// into the background and foreground, and a close into a quit.
class SdlEventPump {
  public:
    struct Hooks {
        std::function<void()> toggleFullscreen;
        // Called with false when another window takes the input, true when it comes back.
        std::function<void(bool)> focusChanged;
        // Called with true when the app leaves the screen, false when it is shown again.
        std::function<void(bool)> backgroundChanged;
        // Called when the window's content was lost or resized and must be drawn again.
        std::function<void()> repaint;
        // Called when the player (or the window manager) resized the window, in points.
        std::function<void(int, int)> resized;
    };

    SdlEventPump(Engine& engine, Hooks hooks)
        : engine_(engine), hooks_(std::move(hooks)), gamepads_(engine) {}

    // Closes the gamepads, before SDL's controller layer goes.
    void closeGamepads() { gamepads_.closeAll(); }

    // Screen pixels per window point (above 1 on high-density displays).
    void setPixelsPerPoint(Vec2 scale) { pixelsPerPoint_ = scale; }

    void handle(const SDL_Event& event);

  private:
    void handleKey(const SDL_KeyboardEvent& key);
    void handleWindow(const SDL_WindowEvent& window);
    void letGoOfEverything();
    void setFocus(bool focused);
    void setBackground(bool background);
    void handleFinger(const SDL_TouchFingerEvent& finger);
    int fingerNumber(SDL_FingerID id, bool assign);
    Vec2 screenSize() const;

    Engine& engine_;
    Hooks hooks_;
    Vec2 pixelsPerPoint_{1.0f, 1.0f};
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    SdlGamepads gamepads_;
};

}  // namespace nm
