/*
 * Looks up ready-scaled sprites in a texture store by a key packed from sprite, size and tint, and
 * builds those that are missing. get builds only when worthBuilding agrees, while made and prepare
 * build at once and leave the frame's pixel allowance alone. beginFrame has to run once per frame,
 * as it renews that allowance.
 */
#include "platform/sdl/ScaledSpriteCache.h"

#include "platform/sdl/TintedCopy.h"

namespace nm {

void ScaledSpriteCache::beginFrame() {
    store_.beginFrame();
    builtPixels_ = 0;
}

uint64_t ScaledSpriteCache::keyOf(Sprite sprite, int width, int height, SDL_Color tint) {
    const uint64_t colour = static_cast<uint64_t>(tint.r) | static_cast<uint64_t>(tint.g) << 8 |
                            static_cast<uint64_t>(tint.b) << 16 |
                            static_cast<uint64_t>(tint.a) << 24;
    // Width starts at bit 5 and height at bit 17, twelve bits each, which is why kMaxSide is 4095;
    // the tint fills bits 29 to 60. A larger side would spill into its neighbour and make two keys
    // collide, so fits is checked before a key is made.
    return static_cast<uint64_t>(sprite) | static_cast<uint64_t>(width) << 5 |
           static_cast<uint64_t>(height) << 17 | colour << 29;
}

bool ScaledSpriteCache::fits(int width, int height) {
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
}

SDL_Texture* ScaledSpriteCache::get(Sprite sprite, int width, int height, SDL_Color tint) {
    if (!fits(width, height)) {
        ++misses_;
        return nullptr;
    }
    const uint64_t key = keyOf(sprite, width, height, tint);
    if (const TextureStore::Entry* kept = store_.find(key)) return kept->texture;
    const size_t pixels = static_cast<size_t>(width) * height;
    SDL_Texture* texture =
        worthBuilding(key, pixels) ? build(key, sprite, width, height, tint) : nullptr;
    if (!texture) ++misses_;
    return texture;
}

SDL_Texture* ScaledSpriteCache::made(Sprite sprite, int width, int height, SDL_Color tint) {
    if (!fits(width, height)) return nullptr;
    const uint64_t key = keyOf(sprite, width, height, tint);
    if (const TextureStore::Entry* kept = store_.find(key)) return kept->texture;
    return build(key, sprite, width, height, tint);
}

size_t ScaledSpriteCache::prepare(Sprite sprite, int width, int height, SDL_Color tint) {
    if (!fits(width, height)) return 0;
    const uint64_t key = keyOf(sprite, width, height, tint);
    if (store_.contains(key)) return 0;
    return build(key, sprite, width, height, tint) ? static_cast<size_t>(width) * height : 0;
}

SDL_Texture* ScaledSpriteCache::build(uint64_t key, Sprite sprite, int width, int height,
                                      SDL_Color tint) {
    SDL_Texture* texture = make(sprite, width, height, tint);
    if (!texture) return nullptr;
    store_.add(key, texture, width, height);
    return texture;
}

bool ScaledSpriteCache::worthBuilding(uint64_t key, size_t pixels) {
    // askedAgain comes first so that it runs even when the allowance is spent. Three 640 by 480
    // pictures come to exactly 921600 pixels and still pass; a single picture above that never
    // does.
    if (!store_.askedAgain(key) || builtPixels_ + pixels > kBuildPixelsPerFrame) return false;
    // Charged before the build, so a failed one counts too.
    builtPixels_ += pixels;
    return true;
}

SDL_Texture* ScaledSpriteCache::make(Sprite sprite, int width, int height, SDL_Color tint) const {
    SDL_Texture* source = sprites_.texture(sprite);
    if (!source) return nullptr;
    SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
    return TintedCopy::make(renderer_, source, width, height, tint, access_);
}

}  // namespace nm
