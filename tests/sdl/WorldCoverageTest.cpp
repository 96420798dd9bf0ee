// The world leaves no pixel of the screen undrawn, wherever the horizon falls within its row and
// wherever the road's edges fall within theirs.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/RoadProjection.h"
#include "platform/sdl/SpriteSet.h"
#include "platform/sdl/WorldRenderer.h"
#include "scenes/StageLooks.h"

namespace nm {
namespace {

// Magenta, used as the mark for pixels that nothing has painted.
constexpr Uint32 kUndrawn = 0x00FF00FF;

// Returns the topmost row that still holds a marked pixel, or -1 if there is none.
int undrawnRow(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // RGB888 leaves the top byte of its 32 bits unused, so it is masked off before
            // comparing.
            if ((row[x] & 0x00FFFFFF) == kUndrawn) return y;
        }
    }
    return -1;
}

TEST(WorldCoverage, NoPixelIsLeftUndrawnAtTheHorizonOrBetweenTheRoadsPieces) {
    TTF_Init();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner scope destroys these objects before the renderer and the surface they were
        // built on.
        SpriteSet sprites(renderer);
        PixelTarget pixels(renderer, surface);
        GlyphCache glyphs(renderer, pixels);
        WorldRenderer world(renderer, sprites, glyphs, pixels);
        for (int stage : {0, 1, 2}) {
            WorldView view;
            view.environment = StageLooks::environment(stage);
            view.camera = WorldCamera{};
            view.road.push_back({-100.0f, 1000.0f, 0.0f, 4, 3.6f, false});
            // Pitches that put the horizon at every quarter of a row.
            for (float pitch = 6.0f; pitch < 10.0f; pitch += 0.37f) {
                // Steps of 0.37 from 6.0 to 9.7 give eleven pitches, so 33 frames over the three
                // stages.
                view.camera->pitch = pitch;
                // The whole surface is marked again for each frame; otherwise pixels left from the
                // previous one would hide a gap.
                SDL_FillRect(surface, nullptr, kUndrawn);
                world.draw(view, {640, 360});
                // Queued drawing has to reach the surface before its pixels are read.
                SDL_RenderFlush(renderer);
                // Worked out for the failure message alone, to tell which horizon position left
                // the gap.
                const float horizon = RoadProjection(*view.camera, {640, 360}).horizonY();
                EXPECT_EQ(undrawnRow(surface), -1)
                    << "stage " << stage << ", horizon at " << horizon;
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
}

}  // namespace
}  // namespace nm
