#pragma once

#include <SDL.h>

namespace nm {

// Blends a colour over a rect of a 32-bit surface's own pixels, two channels at a time: several
// times faster than a software renderer's blended fill, which works out each channel of each
// pixel on its own. Within a pixel or so of the renderer's result.
class SurfaceBlend {
  public:
    // False when the surface is not of a format this handles; nothing is drawn then.
    static bool fill(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color color);
    // 32-bit, red and blue a byte apart from green on either side, as in XRGB and XBGR.
    static bool handles(const SDL_PixelFormat& format);
};

}  // namespace nm
