/*
 * Paints every sprite once on a few threads, then turns each canvas into two textures on the
 * constructing thread: the picture and a white copy of its shape. Sprite values index canvases and
 * entries alike, so both follow the order of the enum. A texture that could not be made stays null
 * in its entry. The set destroys the rest, which has to happen before the renderer goes, as SDL
 * frees a renderer's textures along with it.
 */
#include "platform/sdl/SpriteSet.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Debug.h"
#include "platform/services/CrashHandler.h"

namespace nm {
namespace {

constexpr size_t kSprites = static_cast<size_t>(Sprite::Count);
constexpr unsigned kMaxHelpers = 3;

// Painting is most of opening a renderer, and the sprites are independent of each other: a few
// threads share them, the calling one too, so a helper that cannot start only slows it down.
std::vector<PixelCanvas> paintAll() {
    std::array<std::optional<PixelCanvas>, kSprites> painted;
    std::atomic<size_t> next{0};
    const auto paint = [&painted, &next] {
        // The atomic counter hands each index to one thread only, so the slots need no lock.
        for (size_t i = next++; i < kSprites; i = next++) {
            painted[i].emplace(SpriteFactory::paint(static_cast<Sprite>(i)));
        }
    };
    {
        // hardware_concurrency may return 0 for unknown, which gives no helpers; 2 cores give one,
        // 8 give three.
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned wanted = std::min(kMaxHelpers, cores > 1 ? cores - 1 : 0u);
        // A jthread joins when it is destroyed at the end of this block, so every slot is filled
        // before the loop below reads it.
        std::vector<std::jthread> helpers;
        for (unsigned h = 0; h < wanted; ++h) {
            try {
                helpers.emplace_back([&paint] {
                    CrashHandler::prepareThread();
                    paint();
                });
            } catch (const std::system_error&) {
                break;
            }
        }
        paint();
    }
    std::vector<PixelCanvas> canvases;
    canvases.reserve(kSprites);
    for (std::optional<PixelCanvas>& canvas : painted) canvases.push_back(std::move(*canvas));
    return canvases;
}

// ARGB8888 matches the software renderer's own surfaces, which keeps its blits on the fast path.
SDL_Texture* upload(SDL_Renderer* renderer, int w, int h, std::vector<uint8_t> pixels) {
    // Swaps red and blue: bytes R, G, B, A become B, G, R, A, which is ARGB8888 on a little-endian
    // machine. `pixels` is the function's own copy, so the canvas keeps its order.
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

SpriteSet::SpriteSet(SDL_Renderer* renderer) : canvases_(paintAll()) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        const PixelCanvas& canvas = canvases_[i];
        Entry& e = entries_[i];
        e.width = canvas.width();
        e.height = canvas.height();
        e.texture = upload(renderer, e.width, e.height, canvas.pixels());
        std::vector<uint8_t> white = canvas.pixels();
        // Alpha stays as painted, so the white copy keeps the sprite's outline and its soft edges.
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
