// A widget's picture comes scaled and tinted from the cache once its size holds, and looks as the
// scaled, tinted draw does.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/ScaledSpriteCache.h"
#include "platform/sdl/SpriteSet.h"
#include "platform/ui/Button.h"
#include "profile/Scene.h"
#include "scenes/Scenes.h"

namespace nm {
namespace {

// Drives the scaled picture cache against a software renderer whose surface can be read back pixel
// by pixel. The fixture gives each test a fresh surface, renderer, sprite set and cache. One test
// follows which requests return a texture, one compares a cached copy with a direct draw, and the
// last runs the real menu through FrameRenderer and watches its miss counter. Where a test drives
// the cache itself, beginFrame opens each frame, and what get returns depends on the requests made
// before it.
constexpr SDL_Color kTint{255, 180, 90, 200};

class ScaledSpriteCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        sprites = std::make_unique<SpriteSet>(renderer);
        cache = std::make_unique<ScaledSpriteCache>(renderer, *sprites);
    }
    void TearDown() override {
        // The cache holds a reference to the sprite set, and both were built on the renderer, so
        // they go first. The renderer draws into the surface, which therefore has to outlive it.
        cache.reset();
        sprites.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // The target's pixels after `draw`, over a grey backdrop.
    std::vector<Uint32> pixelsOf(const std::function<void()>& draw) {
        SDL_SetRenderDrawColor(renderer, 90, 90, 90, 255);
        SDL_RenderClear(renderer);
        draw();
        // SDL may queue draw commands, so without the flush the surface could still lack the
        // picture when it is read directly.
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        // Copies the pixels, so a later draw cannot alter an earlier result. Treating them as one
        // run needs rows without padding: 320 pixels of 4 bytes make a pitch of 1280.
        return {p, p + surface->w * surface->h};
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SpriteSet> sprites;
    std::unique_ptr<ScaledSpriteCache> cache;
};

TEST_F(ScaledSpriteCacheTest, ASizeThatHoldsGetsItsTextureAndOneGrowingNever) {
    cache->beginFrame();
    EXPECT_EQ(cache->get(Sprite::Glow, 200, 120, kTint), nullptr);
    cache->beginFrame();
    SDL_Texture* held = cache->get(Sprite::Glow, 200, 120, kTint);
    ASSERT_NE(held, nullptr);
    cache->beginFrame();
    EXPECT_EQ(cache->get(Sprite::Glow, 200, 120, kTint), held);
    EXPECT_EQ(cache->get(Sprite::Glow, 200, 120, {255, 255, 255, 255}), nullptr)
        << "another tint is another picture";
    // The sizes run 20, 27, 34 up to 293, so no size is asked for twice and the single entry left
    // at the end is the Glow picture.
    for (int size = 20; size < 300; size += 7) {
        cache->beginFrame();
        EXPECT_EQ(cache->get(Sprite::Circle, size, size, kTint), nullptr) << size;
    }
    EXPECT_EQ(cache->entries(), 1u);
}

TEST_F(ScaledSpriteCacheTest, ACachedPictureLooksAsTheScaledTintedDraw) {
    const SDL_Rect at{40, 30, 230, 140};
    SDL_Texture* source = sprites->texture(Sprite::CarFrontBody);
    const std::vector<Uint32> direct = pixelsOf([&] {
        SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(source, kTint.r, kTint.g, kTint.b);
        SDL_SetTextureAlphaMod(source, kTint.a);
        SDL_RenderCopy(renderer, source, nullptr, &at);
    });
    cache->beginFrame();
    // The first request only makes the size known. The second, in the same frame, is already a
    // repeat and returns the texture.
    cache->get(Sprite::CarFrontBody, at.w, at.h, kTint);
    SDL_Texture* scaled = cache->get(Sprite::CarFrontBody, at.w, at.h, kTint);
    ASSERT_NE(scaled, nullptr);
    const std::vector<Uint32> cached =
        pixelsOf([&] { SDL_RenderCopy(renderer, scaled, nullptr, &at); });
    int apart = 0;
    for (size_t i = 0; i < direct.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int d = static_cast<int>((direct[i] >> shift) & 0xFF) -
                          static_cast<int>((cached[i] >> shift) & 0xFF);
            // The two paths round differently, so up to 3 levels of 255 in a channel pass. The
            // break counts a pixel once even if several channels differ.
            if (std::abs(d) > 3) {
                ++apart;
                break;
            }
        }
    }
    EXPECT_EQ(apart, 0);
    EXPECT_NE(direct, pixelsOf([] {})) << "the picture drew something";
}

// The renderer's warm-up makes the pictures of pages not shown yet: the garage draws its car and
// its light from the cache from the frame it opens.
TEST_F(ScaledSpriteCacheTest, AHiddenPagesPicturesAreMadeBeforeItOpens) {
    TTF_Init();
    {
        // The scope destroys the engine and the frame renderer before TTF_Quit shuts the font
        // library down.
        ManualClock clock;
        MemoryPrefStore store;
        Engine engine{clock, store};
        const Vec2 screen{static_cast<float>(surface->w), static_cast<float>(surface->h)};
        engine.device().facts().screenWidth = surface->w;
        engine.device().facts().screenHeight = surface->h;
        registerScenes(engine);
        engine.scenes().loadScene(Scene::MainMenu);
        FrameRenderer frame(renderer, surface);
        auto play = [&](double seconds) {
            for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
                clock.advance(1.0 / 60.0);
                engine.frame();
                if (frame.warmUp(engine, screen)) frame.drawChanges(engine, screen);
            }
        };
        // Ten seconds on the main menu, about 600 frames, give the warm-up time to work while the
        // garage is still hidden.
        play(10.0);
        const uint64_t before = frame.ui().pictures().misses();
        GameObject* garage = engine.world().find("ShowGaragePanel");
        ASSERT_TRUE(garage);
        garage->getComponent<Button>()->click();
        play(1.0);
        // Shows that the garage really opened; otherwise the unchanged miss count below would
        // prove nothing.
        EXPECT_TRUE(engine.world().find("Vehicle1")->activeInHierarchy());
        EXPECT_EQ(frame.ui().pictures().misses(), before);
    }
    TTF_Quit();
}

}  // namespace
}  // namespace nm
