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
    // Of those, the ones copy() blends into: XRGB and ARGB.
    static bool copies(const SDL_PixelFormat& format);
    // Blends ARGB8888 pixels (`pitch` bytes a row, straight alpha, taken times `fade` / 255)
    // over `area` of the surface, which must lie within it, four pixels at a time where SSE2 is
    // there; wholly clear and (unfaded) wholly opaque runs of four are skipped or stored as they
    // are. Rounds each channel where the renderer's blended copy divides by 256, so within a few
    // levels of it. False when the surface is not XRGB or ARGB; nothing is drawn then.
    static bool copy(SDL_Surface& surface, const SDL_Rect& area, const void* pixels, int pitch,
                     Uint8 fade = 255);
};

}  // namespace nm
