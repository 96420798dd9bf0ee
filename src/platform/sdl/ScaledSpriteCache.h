#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/sdl/SpriteSet.h"
#include "platform/sdl/TextureStore.h"

namespace nm {

// Painted sprites scaled by the renderer itself to the exact size a widget draws them at, with
// the widget's tint baked in, so drawing one is a plain blend: a software renderer scales and
// tints a picture (a showroom car, a light's glow) several times slower than it blends one
// already at size and colour. The pixels are those of the scaled, tinted draw. A texture is made
// only for a size and tint asked for in two frames running (or twice in one), and at most
// kBuildPixelsPerFrame of them a frame: a picture growing or fading every frame is drawn as
// before. The least recently used go when the cache outgrows kBudgetPixels.
class ScaledSpriteCache {
  public:
    // `access`: of the textures it makes (streaming ones can be blended by hand, see
    // PixelTarget::copy).
    ScaledSpriteCache(SDL_Renderer* renderer, const SpriteSet& sprites,
                      int access = SDL_TEXTUREACCESS_STATIC)
        : renderer_(renderer), sprites_(sprites), access_(access), store_(kBudgetPixels) {}
    ScaledSpriteCache(const ScaledSpriteCache&) = delete;
    ScaledSpriteCache& operator=(const ScaledSpriteCache&) = delete;

    // Null when not (yet) worth a texture, or when it could not be made.
    SDL_Texture* get(Sprite sprite, int width, int height, SDL_Color tint);
    // The texture, made now if it is not there (for small pictures drawn in many sizes and tints,
    // a widget's corners); null when it could not be made.
    SDL_Texture* made(Sprite sprite, int width, int height, SDL_Color tint);
    // Makes the texture ahead of its first draw; the pixels it made (none when it was there).
    size_t prepare(Sprite sprite, int width, int height, SDL_Color tint);
    // Starts a frame: what the last frames did not use may now be dropped.
    void beginFrame();

    static constexpr size_t kBuildPixelsPerFrame = 1280 * 720;
    static constexpr size_t kBudgetPixels = 8u << 20;
    size_t entries() const { return store_.size(); }
    // How many asks were drawn without the cache.
    uint64_t misses() const { return misses_; }

  private:
    static bool fits(int width, int height);
    static uint64_t keyOf(Sprite sprite, int width, int height, SDL_Color tint);
    bool worthBuilding(uint64_t key, size_t pixels);
    SDL_Texture* build(uint64_t key, Sprite sprite, int width, int height, SDL_Color tint);
    SDL_Texture* make(Sprite sprite, int width, int height, SDL_Color tint) const;
    static constexpr int kMaxSide = 4095;

    SDL_Renderer* renderer_;
    const SpriteSet& sprites_;
    int access_;
    TextureStore store_;
    size_t builtPixels_ = 0;
    uint64_t misses_ = 0;
};

}  // namespace nm
