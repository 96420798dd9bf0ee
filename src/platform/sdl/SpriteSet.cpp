#include "platform/sdl/SpriteSet.h"

#include <utility>
#include <vector>

#include "platform/Debug.h"

namespace nm {
namespace {

// ARGB8888 matches the software renderer's own surfaces, which keeps its blits on the fast path.
SDL_Texture* upload(SDL_Renderer* renderer, int w, int h, std::vector<uint8_t> pixels) {
    for (size_t p = 0; p < pixels.size(); p += 4) std::swap(pixels[p], pixels[p + 2]);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        Debug::error(std::string("Sprite texture not made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

SpriteSet::SpriteSet(SDL_Renderer* renderer) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        canvases_.push_back(SpriteFactory::paint(static_cast<Sprite>(i)));
        const PixelCanvas& canvas = canvases_.back();
        Entry& e = entries_[i];
        e.width = canvas.width();
        e.height = canvas.height();
        e.texture = upload(renderer, e.width, e.height, canvas.pixels());
        std::vector<uint8_t> white = canvas.pixels();
        for (size_t p = 0; p < white.size(); p += 4) white[p] = white[p + 1] = white[p + 2] = 255;
        e.silhouette = upload(renderer, e.width, e.height, std::move(white));
    }
}

SpriteSet::~SpriteSet() {
    for (Entry& e : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.silhouette) SDL_DestroyTexture(e.silhouette);
    }
}

}  // namespace nm
