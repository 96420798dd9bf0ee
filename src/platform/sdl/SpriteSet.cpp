#include "platform/sdl/SpriteSet.h"

#include <vector>

#include "platform/Debug.h"

namespace nm {
namespace {

SDL_Texture* upload(SDL_Renderer* renderer, int w, int h, const uint8_t* pixels) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        Debug::error(std::string("Sprite texture not made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

SpriteSet::SpriteSet(SDL_Renderer* renderer) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        const PixelCanvas canvas = SpriteFactory::paint(static_cast<Sprite>(i));
        Entry& e = entries_[i];
        e.width = canvas.width();
        e.height = canvas.height();
        e.texture = upload(renderer, e.width, e.height, canvas.pixels().data());
        std::vector<uint8_t> white = canvas.pixels();
        for (size_t p = 0; p < white.size(); p += 4) white[p] = white[p + 1] = white[p + 2] = 255;
        e.silhouette = upload(renderer, e.width, e.height, white.data());
    }
}

SpriteSet::~SpriteSet() {
    for (Entry& e : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.silhouette) SDL_DestroyTexture(e.silhouette);
    }
}

}  // namespace nm
