/*
 * Asks the X server directly for a window's size, and gives nullopt in builds without X11 or when
 * either query fails.
 */
#include "platform/sdl/NativeWindowSize.h"

#include <SDL_syswm.h>

#ifdef NEARMISS_X11
#include <X11/Xlib.h>
#endif

namespace nm {

std::optional<NativeWindowSize::Size> NativeWindowSize::of(SDL_Window* window) {
#ifdef NEARMISS_X11
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it has to be set before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
            return Size{attributes.width, attributes.height};
        }
    }
#else
    (void)window;
#endif
    return std::nullopt;
}

}  // namespace nm
