// A picture reaching far past the screen's edge draws what the renderer would draw of it whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/ClippedCopy.h"
#include "platform/sdl/SpriteSet.h"

namespace nm {
namespace {

// Draws the same sprite on two software renderers, one through ClippedCopy and one through SDL's
// own scaled copy, and counts the pixels that differ.
TEST(ClippedCopy, DrawsWhatTheWholeScaledCopyWouldOnScreen) {
    constexpr int kWidth = 320, kHeight = 180;
    SDL_Surface* ours =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* theirs =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* a = SDL_CreateSoftwareRenderer(ours);
    SDL_Renderer* b = SDL_CreateSoftwareRenderer(theirs);
    {
        // A texture works only with the renderer that made it, hence one set each. The inner scope
        // ends both sets before their renderers are destroyed.
        SpriteSet spritesA(a);
        SpriteSet spritesB(b);
        // In turn: past all four edges (-900 + 1600 reaches 700 of 320), past the right and
        // bottom, wholly on screen, and at a fractional position past the left and bottom.
        const SDL_FRect places[] = {{-900.0f, -700.0f, 1600.0f, 1250.0f},
                                    {200.0f, 40.0f, 400.0f, 300.0f},
                                    {10.0f, 20.0f, 120.0f, 90.0f},
                                    {-50.5f, 100.25f, 300.0f, 240.0f}};
        for (const SDL_FRect& place : places) {
            SCOPED_TRACE(std::to_string(place.x) + "," + std::to_string(place.y));
            for (SDL_Renderer* r : {a, b}) {
                SDL_SetRenderDrawColor(r, 40, 60, 80, 255);
                SDL_RenderClear(r);
            }
            ClippedCopy::draw(a, spritesA.texture(Sprite::CarFrontBody), place, {kWidth, kHeight});
            SDL_RenderCopyF(b, spritesB.texture(Sprite::CarFrontBody), nullptr, &place);
            // SDL may batch its draw calls, so the surfaces are read only after a flush.
            SDL_RenderFlush(a);
            SDL_RenderFlush(b);
            // Whole source pixels keep their places: at most the odd pixel at an edge of the
            // picture lands one over.
            int apart = 0;
            for (int y = 0; y < kHeight; ++y) {
                // Rows are found by pitch, as a row may be longer than its pixels.
                const auto* ra = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(ours->pixels) + y * ours->pitch);
                const auto* rb = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(theirs->pixels) + y * theirs->pitch);
                for (int x = 0; x < kWidth; ++x) apart += ra[x] != rb[x];
            }
            // Allows fewer than 1000 of the 57600 pixels to differ.
            EXPECT_LT(apart, (kWidth + kHeight) * 2);
        }
    }
    // The renderers go first, since they draw into these surfaces.
    SDL_DestroyRenderer(a);
    SDL_DestroyRenderer(b);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
}

}  // namespace
}  // namespace nm
