/*
 * Draws the SVG icon from the source tree and compares it byte for byte with the pixel array
 * compiled into the program, so a change to one without the other fails.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sdl/WindowIconPixels.h"

namespace nm {
namespace {

// The built-in pixels are the installed icon's, drawn as the desktop draws it.
TEST(WindowIcon, IsTheInstalledSvgDrawn) {
    static_assert(sizeof kWindowIconPixels == kWindowIconWidth * kWindowIconHeight * 4);
    SDL_RWops* svg = SDL_RWFromFile(NEARMISS_SOURCE_DIR "/dist/linux/com.nearmiss.game.svg", "rb");
    ASSERT_NE(svg, nullptr) << SDL_GetError();
    // This loader leaves the stream open, so it is closed separately.
    SDL_Surface* drawn = IMG_LoadSVG_RW(svg);
    SDL_RWclose(svg);
    ASSERT_NE(drawn, nullptr) << IMG_GetError();
    // RGBA32 means the bytes lie as red, green, blue, alpha on any machine, which puts alpha at
    // offset 3.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, kWindowIconWidth);
    EXPECT_EQ(rgba->h, kWindowIconHeight);
    // A wrong size skips the comparison, which would otherwise read past the smaller image.
    bool same = rgba->w == kWindowIconWidth && rgba->h == kWindowIconHeight;
    for (int y = 0; same && y < rgba->h; ++y) {
        same = std::memcmp(static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch,
                           kWindowIconPixels + y * kWindowIconWidth * 4, kWindowIconWidth * 4) == 0;
    }
    SDL_FreeSurface(rgba);
    EXPECT_TRUE(same);
    // Rounded corners are see-through; the middle is not.
    EXPECT_EQ(kWindowIconPixels[3], 0);
    EXPECT_EQ(kWindowIconPixels[(64 * kWindowIconWidth + 64) * 4 + 3], 255);
}

}  // namespace
}  // namespace nm
