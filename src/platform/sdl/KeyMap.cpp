#include "platform/sdl/KeyMap.h"

namespace nm {

KeyBinding KeyMap::lookup(SDL_Keycode key) {
    using A = KeyBinding::Action;
    switch (key) {
        case SDLK_LEFT:
            return {A::Drive, Key::Left};
        case SDLK_RIGHT:
            return {A::Drive, Key::Right};
        case SDLK_UP:
            return {A::Drive, Key::Up};
        case SDLK_DOWN:
            return {A::Drive, Key::Down};
        case SDLK_a:
            return {A::Drive, Key::A};
        case SDLK_d:
            return {A::Drive, Key::D};
        case SDLK_w:
            return {A::Drive, Key::W};
        case SDLK_s:
            return {A::Drive, Key::S};
        case SDLK_SPACE:
            return {A::Drive, Key::Space};
        case SDLK_n:
            return {A::Drive, Key::N};
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return {A::Back, Key::Escape};
        case SDLK_F11:
            return {A::Fullscreen, Key::Count};
        default:
            return {};
    }
}

}  // namespace nm
