#pragma once

#include <SDL.h>

#include <optional>

namespace nm {

// The size the window system itself gives the window, in pixels, where SDL may believe another:
// without a window manager, an X11 window asked to go fullscreen stays as it was while SDL takes
// it for fullscreen. Null where the window system is not X11.
class NativeWindowSize {
  public:
    struct Size {
        int width = 0;
        int height = 0;
        friend bool operator==(const Size&, const Size&) = default;
    };
    static std::optional<Size> of(SDL_Window* window);
};

}  // namespace nm
