#pragma once

#include <SDL.h>

#include "platform/Input.h"

namespace nm {

// What a key of the keyboard does in the game.
struct KeyBinding {
    enum class Action { None, Drive, Back, Fullscreen };
    Action action = Action::None;
    // For Drive and Back: the key held in the input state.
    Key key = Key::Count;
};

// Arrows or WASD steer and brake, space brakes, N fires the nitro, Esc pauses and goes back (as
// a phone's back button does), F11 toggles fullscreen. Keys are looked up by their place on the
// keyboard, not by the letter printed on them: on an AZERTY keyboard ZQSD drive.
class KeyMap {
  public:
    static KeyBinding lookup(SDL_Scancode key);
};

}  // namespace nm
