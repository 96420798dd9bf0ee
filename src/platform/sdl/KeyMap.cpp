/*
 * Turns a keyboard scancode into an action and the input key that goes with it, through one
 * stateless switch.
 */
#include "platform/sdl/KeyMap.h"

namespace nm {

KeyBinding KeyMap::lookup(SDL_Scancode key) {
    using A = KeyBinding::Action;
    switch (key) {
        case SDL_SCANCODE_LEFT:
            return {A::Drive, Key::Left};
        case SDL_SCANCODE_RIGHT:
            return {A::Drive, Key::Right};
        case SDL_SCANCODE_UP:
            return {A::Drive, Key::Up};
        case SDL_SCANCODE_DOWN:
            return {A::Drive, Key::Down};
        case SDL_SCANCODE_A:
            return {A::Drive, Key::A};
        case SDL_SCANCODE_D:
            return {A::Drive, Key::D};
        case SDL_SCANCODE_W:
            return {A::Drive, Key::W};
        case SDL_SCANCODE_S:
            return {A::Drive, Key::S};
        case SDL_SCANCODE_SPACE:
            return {A::Drive, Key::Space};
        case SDL_SCANCODE_N:
            return {A::Drive, Key::N};
        // Both codes give one binding, so the back button sets the same input key as Escape.
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return {A::Back, Key::Escape};
        case SDL_SCANCODE_F11:
            // Fullscreen has no key to hold, so the field keeps Key::Count.
            return {A::Fullscreen, Key::Count};
        default:
            // An unlisted key gets the defaults, Action::None with Key::Count, which callers can
            // test for.
            return {};
    }
}

}  // namespace nm
