// A gate's label grows every frame as the car nears it; the font is rendered at only a few sizes.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/SpriteSet.h"
#include "platform/sdl/WorldRenderer.h"

namespace nm {
namespace {

TEST(GateLabel, ItsSizesComeFromAShortLadder) {
    const std::pair<int, int> cases[] = {{8, 8},   {9, 12},  {12, 12}, {13, 16},
                                         {47, 48}, {64, 64}, {65, 64}, {400, 64}};
    for (const auto& [pixels, made] : cases) {
        EXPECT_EQ(WorldRenderer::gateLabelSize(pixels), made) << pixels;
    }
}

TEST(GateLabel, DrivingUpToAGateRendersItsLabelAtAFewSizes) {
    TTF_Init();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        SpriteSet sprites(renderer);
        PixelTarget pixels(renderer, surface);
        GlyphCache glyphs(renderer, pixels);
        if (!glyphs.ready()) GTEST_SKIP() << "no font on this machine";
        WorldRenderer world(renderer, sprites, glyphs, pixels);
        WorldView view;
        view.camera = WorldCamera{};
        view.road.push_back({-100.0f, 1000.0f, 0.0f, 4, 3.6f, false});
        view.gates.push_back({150.0f, GateKind::Finish, 0});
        for (float z = 0.0f; z < 150.0f; z += 0.5f) {
            view.camera->position.z = z;
            world.draw(view, {1280, 720});
        }
        // "FINISH" has five letters: one glyph each at each size of the ladder, at most.
        EXPECT_GT(glyphs.builds(), 0u);
        EXPECT_LE(glyphs.builds(), 5u * WorldRenderer::kGateLabelSizes.size());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
}

}  // namespace
}  // namespace nm
