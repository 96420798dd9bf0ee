#include "platform/sdl/ScaledSpriteCache.h"

#include <algorithm>
#include <vector>

namespace nm {

ScaledSpriteCache::~ScaledSpriteCache() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

void ScaledSpriteCache::beginFrame() {
    ++frame_;
    builtPixels_ = 0;
    std::swap(askedNow_, askedBefore_);
    askedNow_.clear();
    if (pixels_ > kBudgetPixels) trim();
}

void ScaledSpriteCache::trim() {
    std::vector<std::pair<uint64_t, uint64_t>> byAge;
    byAge.reserve(entries_.size());
    for (auto& [key, entry] : entries_) byAge.emplace_back(entry.lastUse, key);
    std::sort(byAge.begin(), byAge.end());
    for (auto& [lastUse, key] : byAge) {
        if (pixels_ <= kBudgetPixels * 3 / 4 || lastUse + 1 >= frame_) break;
        auto it = entries_.find(key);
        pixels_ -= it->second.pixels;
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
}

uint64_t ScaledSpriteCache::keyOf(Sprite sprite, int width, int height, SDL_Color tint) {
    const uint64_t colour = static_cast<uint64_t>(tint.r) | static_cast<uint64_t>(tint.g) << 8 |
                            static_cast<uint64_t>(tint.b) << 16 |
                            static_cast<uint64_t>(tint.a) << 24;
    return static_cast<uint64_t>(sprite) | static_cast<uint64_t>(width) << 5 |
           static_cast<uint64_t>(height) << 17 | colour << 29;
}

SDL_Texture* ScaledSpriteCache::get(Sprite sprite, int width, int height, SDL_Color tint) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        ++misses_;
        return nullptr;
    }
    const uint64_t key = keyOf(sprite, width, height, tint);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUse = frame_;
        return it->second.texture;
    }
    const size_t pixels = static_cast<size_t>(width) * height;
    SDL_Texture* texture =
        worthBuilding(key, pixels) ? build(key, sprite, width, height, tint) : nullptr;
    if (!texture) ++misses_;
    return texture;
}

SDL_Texture* ScaledSpriteCache::made(Sprite sprite, int width, int height, SDL_Color tint) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return nullptr;
    const uint64_t key = keyOf(sprite, width, height, tint);
    auto it = entries_.find(key);
    if (it == entries_.end()) return build(key, sprite, width, height, tint);
    it->second.lastUse = frame_;
    return it->second.texture;
}

size_t ScaledSpriteCache::prepare(Sprite sprite, int width, int height, SDL_Color tint) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return 0;
    const uint64_t key = keyOf(sprite, width, height, tint);
    if (entries_.contains(key)) return 0;
    return build(key, sprite, width, height, tint) ? static_cast<size_t>(width) * height : 0;
}

SDL_Texture* ScaledSpriteCache::build(uint64_t key, Sprite sprite, int width, int height,
                                      SDL_Color tint) {
    SDL_Texture* texture = make(sprite, width, height, tint);
    if (!texture) return nullptr;
    entries_.emplace(key, Entry{texture, static_cast<size_t>(width) * height, frame_});
    pixels_ += static_cast<size_t>(width) * height;
    return texture;
}

bool ScaledSpriteCache::worthBuilding(uint64_t key, size_t pixels) {
    const bool askedAgain = askedBefore_.contains(key) || !askedNow_.insert(key).second;
    if (!askedAgain || builtPixels_ + pixels > kBuildPixelsPerFrame) {
        askedNow_.insert(key);
        return false;
    }
    builtPixels_ += pixels;
    return true;
}

SDL_Texture* ScaledSpriteCache::make(Sprite sprite, int width, int height, SDL_Color tint) const {
    SDL_Texture* source = sprites_.texture(sprite);
    if (!source) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The picture's own pixels times the tint, alpha included: copied, not blended.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source, tint.a);
    SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer_, source, nullptr, nullptr);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace nm
