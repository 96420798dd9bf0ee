#pragma once

#include <SDL.h>

#include <map>

#include "platform/Math.h"

namespace nm {

class Engine;

// Gamepads and joysticks through SDL's game controller layer, opened when plugged in and closed
// when pulled out, at any time. While the driving controls are on screen: the left stick or the
// pad steers, the right trigger or A accelerates, the left trigger or X brakes, Y or the right
// shoulder fires the nitro. Everywhere: Start pauses and B goes back (both as the back key);
// elsewhere the stick or the pad moves the menu highlight and A presses it.
class SdlGamepads {
  public:
    explicit SdlGamepads(Engine& engine) : engine_(engine) {}
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // False for an event that is not a game controller's.
    bool handle(const SDL_Event& event);
    void closeAll();

  private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        float stickX = 0.0f;
        float stickY = 0.0f;
        float gasTrigger = 0.0f;
        float brakeTrigger = 0.0f;
        int padX = 0;
        bool gasButton = false;
        bool brakeButton = false;
        // The stick has moved the highlight and must come back to the middle before it can
        // move it again.
        bool stickNavigated = false;
    };

    void added(int deviceIndex);
    void removed(SDL_JoystickID id);
    void axis(Pad& pad, const SDL_ControllerAxisEvent& event);
    void button(Pad& pad, Uint8 which, bool down);
    void navigate(float x, float y);
    Vec2 navigationScreen() const;
    // Writes the sum of every pad's driving into the input state.
    void updateInput();

    Engine& engine_;
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace nm
