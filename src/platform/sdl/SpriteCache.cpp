/*
 * Keeps ready-made textures of sprites, scaled, tinted and fogged on the CPU. get() rounds the
 * request to coarse steps and packs them into a key, so nearly equal requests share one texture.
 * On a miss, worthBuilding() decides whether this frame can afford make(); otherwise the caller
 * gets an empty Drawn and has to manage without. beginFrame() must run once a frame, or the
 * building allowance is never renewed.
 */
#include "platform/sdl/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nm {
namespace {

// Neighbouring texture sizes differ by 4 percent.
constexpr float kStep = 1.04f;

// Five bits a channel, 15 in all; out-of-range channels are clamped so they can't spill into their
// neighbours.
uint32_t quantize5(Color c) {
    auto q = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 31.0f));
    };
    return q(c.r) << 10 | q(c.g) << 5 | q(c.b);
}

// Rounds as lround does without its call, which dominated making a texture: for a non-negative
// float, adding a half in double precision is exact, so truncating rounds half away from zero.
uint8_t toByte(float v) {
    const float scaled = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    return static_cast<uint8_t>(static_cast<double>(scaled) + 0.5);
}

}  // namespace

// Rounds to the nearest power of kStep: 97 and 100 both give 98, while 102 stays 102. Sizes up to
// 1, and NaN, give 1.
int SpriteCache::step(float pixels) {
    if (!(pixels > 1.0f)) return 1;
    const float n = std::round(std::log(pixels) / std::log(kStep));
    return std::max(1, static_cast<int>(std::lround(std::pow(kStep, n))));
}

void SpriteCache::beginFrame() {
    store_.beginFrame();
    builds_ = 0;
    builtPixels_ = 0;
}

SpriteCache::Drawn SpriteCache::get(Sprite sprite, float width, float height, Color tint, Color fog,
                                    float fogAmount) {
    // Too large or under one pixel: refused with an empty Drawn before anything is looked up.
    if (width * height > kMaxPixels || width < 1.0f || height < 1.0f) return {};
    const int w = step(width);
    const int h = step(height);
    const auto fogLevel =
        static_cast<uint64_t>(std::lround(std::clamp(fogAmount, 0.0f, 1.0f) * 15.0f));
    // Packed from the low end: sprite 5 bits, width 10, height 10, tint 15, tint alpha 4, fog
    // level 4, fog colour 15. The sprite number must stay below 32 and each side below 1024, or
    // fields would overlap and different requests share a texture.
    const uint64_t key = static_cast<uint64_t>(sprite) | static_cast<uint64_t>(w) << 5 |
                         static_cast<uint64_t>(h) << 15 |
                         static_cast<uint64_t>(quantize5(tint)) << 25 |
                         static_cast<uint64_t>(toByte(tint.a) >> 4) << 40 | fogLevel << 44 |
                         static_cast<uint64_t>(quantize5(fog)) << 48;
    // The size returned is the texture's own, which can differ slightly from the one asked for.
    if (const TextureStore::Entry* kept = store_.find(key)) return {kept->texture, w, h};
    if (!worthBuilding(key, w, h)) return {};
    // The fog amount is the rounded one from the key, so 0.5 becomes 8/15. The colours go in
    // unrounded: the first request's exact shade serves later ones with the same key.
    SDL_Texture* texture = make(sprite, w, h, tint, fog, fogLevel / 15.0f);
    if (!texture) return {};
    store_.add(key, texture, w, h);
    return {texture, w, h};
}

// Raises the height to the next power of kRung and scales the width alike, so a sprite that grows
// steadily keeps one texture for a whole rung.
SpriteCache::Drawn SpriteCache::rung(Sprite sprite, float width, float height, Color tint,
                                     Color fog, float fogAmount) {
    if (!(width >= 1.0f && height >= 1.0f)) return {};
    const float rungHeight = std::pow(kRung, std::ceil(std::log(height) / std::log(kRung)));
    // Just within the largest size, whichever way its steps round.
    const float largest = std::sqrt(kMaxPixels / (width * height)) / kStep;
    // The limit can be below 1: a sprite over the largest size gets a smaller texture here, where
    // get() alone would refuse it.
    const float scale = std::min(rungHeight / height, largest);
    return get(sprite, width * scale, height * scale, tint, fog, fogAmount);
}

bool SpriteCache::worthBuilding(uint64_t key, int width, int height) {
    // Asked before the limits are tested, so the store hears of the request even when this frame's
    // allowance is spent.
    const bool askedAgain = store_.askedAgain(key);
    const size_t pixels = static_cast<size_t>(width) * height;
    if (!askedAgain || builds_ >= kBuildsPerFrame || builtPixels_ + pixels > kBuildPixelsPerFrame) {
        return false;
    }
    // Counted before the texture is made, so a failed attempt uses up allowance too.
    ++builds_;
    builtPixels_ += pixels;
    return true;
}

// Resamples the sprite into a new texture that the caller owns, or returns null if SDL can't
// create one.
SDL_Texture* SpriteCache::make(Sprite sprite, int width, int height, Color tint, Color fog,
                               float fogAmount) const {
    const PixelCanvas& source = sprites_.canvas(sprite);
    const std::vector<uint8_t>& src = source.pixels();
    const int sw = source.width(), sh = source.height();
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    const float fx = static_cast<float>(sw) / width;
    const float fy = static_cast<float>(sh) / height;
    // Each target column's span of source columns, the same for every row.
    std::vector<std::pair<int, int>> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        // Shrinking 100 columns to 40 gives the spans 0-2, 2-5, 5-7 (end excluded). When
        // enlarging, a span would often be empty, so it is widened to one column and source pixels
        // repeat.
        const int x0 = std::min(sw - 1, static_cast<int>(x * fx));
        columns[static_cast<size_t>(x)] = {
            x0, std::max(x0 + 1, std::min(sw, static_cast<int>((x + 1) * fx)))};
    }
    const auto makeRow = [&](int y) {
        // Each target pixel averages the source pixels it covers (at least one), weighting
        // colour by alpha so transparent edges do not darken.
        const int y0 = std::min(sh - 1, static_cast<int>(y * fy));
        const int y1 = std::max(y0 + 1, std::min(sh, static_cast<int>((y + 1) * fy)));
        for (int x = 0; x < width; ++x) {
            const auto [x0, x1] = columns[static_cast<size_t>(x)];
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* p = &src[(static_cast<size_t>(sy) * sw + x0) * 4];
                for (int sx = x0; sx < x1; ++sx, p += 4) {
                    const float pa = p[3];
                    r += p[0] * pa, g += p[1] * pa, b += p[2] * pa, a += pa;
                }
            }
            // Counts all covered pixels, transparent ones included, for the alpha. One opaque red
            // and one clear pixel give full red at half alpha, because colour is divided by the
            // alpha sum alone.
            const float n = static_cast<float>((y1 - y0) * (x1 - x0));
            uint32_t pixel = 0;
            if (a > 0.0f) {
                const float inv = 1.0f / (a * 255.0f);
                // Fog goes over the tinted colour and leaves alpha alone, so the sprite's outline
                // is kept.
                const float cr = lerp(r * inv * tint.r, fog.r, fogAmount);
                const float cg = lerp(g * inv * tint.g, fog.g, fogAmount);
                const float cb = lerp(b * inv * tint.b, fog.b, fogAmount);
                const float ca = a / (n * 255.0f) * tint.a;
                pixel = static_cast<uint32_t>(toByte(ca)) << 24 |
                        static_cast<uint32_t>(toByte(cr)) << 16 |
                        static_cast<uint32_t>(toByte(cg)) << 8 | toByte(cb);
            }
            out[static_cast<size_t>(y) * width + x] = pixel;
        }
    };
    // One task is a band of rows. Bands write to separate parts of out and only read the source,
    // so they can run at the same time without a lock.
    const auto makeRows = [&](int task, int) {
        for (int y = task * kMakeRows; y < std::min(height, (task + 1) * kMakeRows); ++y) {
            makeRow(y);
        }
    };
    const int tasks = (height + kMakeRows - 1) / kMakeRows;
    if (crew_ && width * height >= kSharedMakePixels) {
        // All bands must be done when this returns, since out is uploaded right after.
        crew_->run(tasks, makeRows);
    } else {
        for (int task = 0; task < tasks; ++task) makeRows(task, 0);
    }
    // The crew only computes pixels; SDL's renderer is used from the calling thread alone.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access_, width, height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, out.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace nm
