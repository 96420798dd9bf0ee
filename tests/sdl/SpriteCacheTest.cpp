// The world's sprite cache makes a texture only where it pays: for a sprite asked for at the same
// size again, within what a frame may spend on building.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/SpriteSet.h"

namespace nm {
namespace {

constexpr Color kWhite{1, 1, 1, 1};

class SpriteCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        sprites = std::make_unique<SpriteSet>(renderer);
        cache = std::make_unique<SpriteCache>(renderer, *sprites);
    }
    void TearDown() override {
        cache.reset();
        sprites.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    bool drawn(float size) {
        return cache->get(Sprite::Pine, size, size * 2, kWhite, kWhite, 0).texture != nullptr;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SpriteSet> sprites;
    std::unique_ptr<SpriteCache> cache;
};

TEST_F(SpriteCacheTest, ASizeAskedForAgainGetsItsTexture) {
    cache->beginFrame();
    EXPECT_FALSE(drawn(40));
    cache->beginFrame();
    EXPECT_TRUE(drawn(40));
    cache->beginFrame();
    EXPECT_TRUE(drawn(40));
    // Twice in one frame is asked again too.
    EXPECT_FALSE(drawn(60));
    EXPECT_TRUE(drawn(60));
    EXPECT_EQ(cache->entries(), 2u);
}

TEST_F(SpriteCacheTest, ASpriteGrowingEveryFrameIsNeverBuilt) {
    for (float size = 20; size < 200; size *= 1.1f) {
        cache->beginFrame();
        EXPECT_FALSE(drawn(size)) << size;
    }
    EXPECT_EQ(cache->entries(), 0u);
    // Asked once and skipped for two frames, a size starts over.
    cache->beginFrame();
    EXPECT_FALSE(drawn(20));
}

TEST_F(SpriteCacheTest, AFrameBuildsWithinItsPixelBudgetAndTheRestFollows) {
    // From 150 x 300 to 175 x 350 pixels: two fill a frame's budget of building.
    const float sizes[] = {150, 158, 166, 175};
    const auto countDrawn = [&] {
        cache->beginFrame();
        int count = 0;
        for (float size : sizes) count += drawn(size) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(countDrawn(), 0);
    EXPECT_EQ(countDrawn(), 2);
    EXPECT_EQ(countDrawn(), 4);
}

TEST_F(SpriteCacheTest, AGrowingSpriteKeepsItsRungAndAHugeOneTheLargestSize) {
    // Growing 4 % a frame, as a car nearing the camera: the rung holds over several frames, so
    // its picture is made on the second, and is never smaller than the size asked.
    int drawnFrames = 0;
    for (float size = 20; size < 120; size *= 1.04f) {
        cache->beginFrame();
        const SpriteCache::Drawn rung =
            cache->rung(Sprite::Pine, size, size * 2, kWhite, kWhite, 0);
        if (!rung.texture) continue;
        ++drawnFrames;
        EXPECT_GE(rung.height, size * 2 * 0.98f) << size;
        EXPECT_LE(rung.height, size * 2 * SpriteCache::kRung * 1.04f) << size;
    }
    EXPECT_GE(drawnFrames, 30);
    // Far beyond the largest size, the same picture within it serves every frame.
    for (float size : {400.0f, 700.0f, 1200.0f}) {
        cache->beginFrame();
        cache->rung(Sprite::Pine, size, size * 2, kWhite, kWhite, 0);
    }
    const SpriteCache::Drawn huge = cache->rung(Sprite::Pine, 1500, 3000, kWhite, kWhite, 0);
    ASSERT_NE(huge.texture, nullptr);
    EXPECT_LE(static_cast<float>(huge.width) * huge.height, SpriteCache::kMaxPixels);
    EXPECT_NEAR(static_cast<float>(huge.height) / huge.width, 2.0f, 0.1f);
}

}  // namespace
}  // namespace nm
