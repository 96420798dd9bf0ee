/*
 * Scatters flakes from a fixed seed, moves them by elapsed time and draws them as one batch of
 * translucent white squares. Positions stay in screen fractions until draw() turns them into
 * pixels.
 */
#include "platform/sdl/SnowField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nm {
namespace {

// The state wraps at 32 bits by design. Its top 24 bits fit a float exactly, so the result is at
// least 0 and below 1.
float unit(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

SnowField::SnowField(int count) {
    uint32_t state = 12345u;
    flakes_.resize(static_cast<size_t>(count > 0 ? count : 0));
    for (Flake& f : flakes_) {
        f.x = unit(state);
        f.y = unit(state);
        const float near = unit(state);
        // Near flakes are bigger and fall faster.
        f.size = 2.0f + near * 5.0f;
        f.speed = 0.12f + near * 0.35f;
        f.phase = unit(state) * 6.283f;
    }
}

void SnowField::update(double seconds) {
    // Written this way round so that NaN is turned away too.
    if (!(seconds > 0.0)) return;
    // The fastest flake falls 0.47 screens a second, under 0.12 in a capped step, so one
    // subtraction below is enough to wrap it.
    const float dt = static_cast<float>(std::min(seconds, 0.25));
    time_ += dt;
    for (Flake& f : flakes_) {
        f.y += f.speed * dt;
        f.x += 0.02f * dt * std::sin(static_cast<float>(time_) * 1.3f + f.phase);
        if (f.y > 1.0f) f.y -= 1.0f;
        if (f.x > 1.0f) f.x -= 1.0f;
        if (f.x < 0.0f) f.x += 1.0f;
    }
}

void SnowField::draw(SDL_Renderer* renderer, PixelTarget& pixels, Vec2 screen) const {
    std::vector<SDL_FRect> rects;
    rects.reserve(flakes_.size());
    for (const Flake& f : flakes_) {
        const float s = f.size * screen.y / 1000.0f;
        rects.push_back({f.x * screen.x - s * 0.5f, f.y * screen.y - s * 0.5f, s, s});
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    pixels.fill(rects.data(), static_cast<int>(rects.size()), {255, 255, 255, 220});
}

}  // namespace nm
