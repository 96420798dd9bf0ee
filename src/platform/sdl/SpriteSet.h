#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include "platform/sdl/SpriteFactory.h"

namespace nm {

// The painted sprites as textures of one renderer, each with a white silhouette of the same
// shape (for laying fog over it). Made once when the renderer opens.
class SpriteSet {
  public:
    explicit SpriteSet(SDL_Renderer* renderer);
    ~SpriteSet();
    SpriteSet(const SpriteSet&) = delete;
    SpriteSet& operator=(const SpriteSet&) = delete;

    SDL_Texture* texture(Sprite sprite) const { return entry(sprite).texture; }
    // The painted pixels, for resampling.
    const PixelCanvas& canvas(Sprite sprite) const {
        return canvases_[static_cast<size_t>(sprite)];
    }
    SDL_Texture* silhouette(Sprite sprite) const { return entry(sprite).silhouette; }
    int width(Sprite sprite) const { return entry(sprite).width; }
    int height(Sprite sprite) const { return entry(sprite).height; }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Texture* silhouette = nullptr;
        int width = 0;
        int height = 0;
    };
    const Entry& entry(Sprite sprite) const { return entries_[static_cast<size_t>(sprite)]; }

    std::array<Entry, static_cast<size_t>(Sprite::Count)> entries_{};
    std::vector<PixelCanvas> canvases_;
};

}  // namespace nm
