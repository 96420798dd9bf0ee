// A translucent fill blended straight into a surface's pixels looks as the software renderer's
// own blended fill, and touches nothing outside its rect.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/sdl/SurfaceBlend.h"

namespace nm {
namespace {

// A surface of the format, its pixels a gradient so that every channel value is met.
SDL_Surface* gradient(Uint32 format) {
    // The width of 256 lets x run through each 8-bit value once per row, which the channel
    // formulas below rely on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 64, 32, format);
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may include padding, so the row offset is added to a byte
        // pointer before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // Red rises with x while green falls, and blue changes from row to row: at x = 100, y
            // = 3 it is 300 % 256 = 44, and row 0 has no blue at all.
            row[x] = SDL_MapRGB(s->format, static_cast<Uint8>(x), static_cast<Uint8>(255 - x),
                                static_cast<Uint8>(x * y % 256));
        }
    }
    return s;
}

// Returns the greatest difference found in a red, green or blue value between pixels at the same
// place. The loop bounds come from the first surface, so the second must be at least as large, and
// both must have 32-bit pixels.
int largestGap(SDL_Surface* a, SDL_Surface* b) {
    int gap = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            Uint8 ca[3], cb[3];
            const auto at = [](SDL_Surface* s, int px, int py) {
                return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                                 py * s->pitch)[px];
            };
            // Each pixel is unpacked through its own surface's format, so channel values are
            // compared rather than raw words, and an alpha or padding byte plays no part.
            SDL_GetRGB(at(a, x, y), a->format, &ca[0], &ca[1], &ca[2]);
            SDL_GetRGB(at(b, x, y), b->format, &cb[0], &cb[1], &cb[2]);
            for (int c = 0; c < 3; ++c) gap = std::max(gap, std::abs(ca[c] - cb[c]));
        }
    }
    return gap;
}

TEST(SurfaceBlend, MatchesTheRenderersBlendedFillWithinALevel) {
    // Alphas 1 and 254 sit next to fully transparent and fully opaque, where rounding errors show
    // most easily; 128 and 184 cover the middle.
    const SDL_Color colours[] = {
        {20, 30, 60, 184}, {255, 255, 255, 1}, {0, 0, 0, 254}, {250, 140, 30, 128}};
    // Spans x 10 to 209 and y 5 to 54 of the 256 by 64 surface, which leaves an untouched border
    // on all four sides.
    const SDL_Rect rect{10, 5, 200, 50};
    for (Uint32 format :
         {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGR888}) {
        for (const SDL_Color& c : colours) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " alpha " +
                         std::to_string(c.a));
            SDL_Surface* ours = gradient(format);
            SDL_Surface* theirs = gradient(format);
            ASSERT_TRUE(SurfaceBlend::fill(*ours, rect, c));
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer, &rect);
            // The renderer may hold its commands in a batch, so without the flush the comparison
            // could read pixels the fill has not reached yet.
            SDL_RenderFlush(renderer);
            // Outside the rect both are the untouched gradient, so any stray pixel shows too.
            EXPECT_LE(largestGap(ours, theirs), 1);
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(ours);
            SDL_FreeSurface(theirs);
        }
    }
}

TEST(SurfaceBlend, ClipsToTheSurfaceAndRefusesFormatsItCannotBlend) {
    SDL_Surface* s = gradient(SDL_PIXELFORMAT_RGB888);
    // This rect runs from -50 to 349 on both axes, so it overhangs the surface on all four sides.
    EXPECT_TRUE(SurfaceBlend::fill(*s, {-50, -50, 400, 400}, {0, 0, 0, 128}));
    // Starting at x = 300 on a surface 256 wide, this rect covers no pixel. The fill still returns
    // true: the result tells whether the format can be blended, not whether a pixel changed.
    EXPECT_TRUE(SurfaceBlend::fill(*s, {300, 0, 10, 10}, {0, 0, 0, 128}));
    SDL_FreeSurface(s);
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    EXPECT_FALSE(SurfaceBlend::fill(*small, {0, 0, 8, 8}, {0, 0, 0, 128}));
    SDL_FreeSurface(small);
}

}  // namespace
}  // namespace nm
