#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/Math.h"
#include "platform/sdl/SpriteSet.h"
#include "platform/sdl/TextureStore.h"
#include "platform/sdl/WorkCrew.h"

namespace nm {

// Sprites resampled to the size they are drawn at, with their tint and fog baked in. A software
// renderer blends an unscaled, unmodulated texture several times faster than it scales and tints
// one, and a road's scenery repeats the same few sprites at the same few distances. Sizes are
// rounded to steps of about 4 %. A texture is made only for a sprite asked for at the same size
// in two frames running (or twice in one): one growing as it nears the camera takes a new size
// every frame, and a texture for one frame is pure cost. Sprites drawn larger than kMaxPixels
// are never kept, and at most kBuildsPerFrame textures of kBuildPixelsPerFrame in all are made
// a frame: beyond any of these the caller draws directly. The least recently used textures go
// when the cache outgrows its budget.
class SpriteCache {
  public:
    // `access`: of the textures it makes (streaming ones can be blended by hand, see
    // PixelTarget::copy). `crew`: threads that share a large texture's making, by rows.
    SpriteCache(SDL_Renderer* renderer, const SpriteSet& sprites,
                int access = SDL_TEXTUREACCESS_STATIC, WorkCrew* crew = nullptr)
        : renderer_(renderer),
          sprites_(sprites),
          access_(access),
          crew_(crew),
          store_(kBudgetPixels) {}
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    struct Drawn {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // Null texture when the size is beyond the cache or the texture could not be made.
    Drawn get(Sprite sprite, float width, float height, Color tint, Color fog, float fogAmount);
    // For a caller that scales it into place: the sprite at the next of a coarse ladder of
    // sizes (kRung apart) at or above the size asked, or for one larger than kMaxPixels the
    // largest size within it. A sprite nearing the camera keeps a rung for several frames where
    // it takes a new step every frame, so it is drawn from one baked picture, not scaled and
    // tinted pass by pass. Null texture as for get.
    Drawn rung(Sprite sprite, float width, float height, Color tint, Color fog, float fogAmount);
    // Starts a frame: what the last frames did not use may now be dropped.
    void beginFrame();

    static constexpr float kMaxPixels = 256.0f * 256.0f;
    static constexpr float kRung = 1.25f;
    static constexpr int kBuildsPerFrame = 24;
    static constexpr size_t kBuildPixelsPerFrame = 2 * 256 * 256;
    // Rounds a size in pixels to its step.
    static int step(float pixels);
    size_t entries() const { return store_.size(); }

  private:
    // Whether a texture for `key` at width x height may be made now.
    bool worthBuilding(uint64_t key, int width, int height);
    SDL_Texture* make(Sprite sprite, int width, int height, Color tint, Color fog,
                      float fogAmount) const;

    static constexpr size_t kBudgetPixels = 6u << 20;
    // Rows of a texture made as one task, and the size past which the crew shares them.
    static constexpr int kMakeRows = 8;
    static constexpr int kSharedMakePixels = 8 * 1024;

    SDL_Renderer* renderer_;
    const SpriteSet& sprites_;
    int access_;
    WorkCrew* crew_;
    TextureStore store_;
    int builds_ = 0;
    size_t builtPixels_ = 0;
};

}  // namespace nm
