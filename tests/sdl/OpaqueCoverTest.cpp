// Fills hidden under nearer opaque fills are left out pixel for pixel: the picture must not change.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/OpaqueCover.h"

namespace nm {
namespace {

constexpr int kSize = 40;

using Mask = std::vector<bool>;

void mark(Mask& mask, const SDL_Rect& r) {
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, kSize); ++y) {
        for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, kSize); ++x) {
            mask[static_cast<size_t>(y * kSize + x)] = true;
        }
    }
}

TEST(OpaqueCover, PixelsAreTheOnesTheSoftwareRendererFills) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    const SDL_FRect cases[] = {{3.0f, 4.0f, 10.0f, 6.0f},   {2.7f, 3.2f, 5.6f, 7.9f},
                               {10.5f, 1.5f, 0.3f, 0.2f},   {-2.6f, -1.4f, 8.2f, 5.9f},
                               {30.9f, 20.1f, 12.5f, 3.5f}, {5.99f, 7.01f, 1.0f, 0.99f}};
    for (const SDL_FRect& rect : cases) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderFillRectF(renderer, &rect);
        SDL_RenderFlush(renderer);
        Mask expected(kSize * kSize, false);
        mark(expected, OpaqueCover::pixels(rect));
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        for (int i = 0; i < kSize * kSize; ++i) {
            const bool filled =
                (pixels[(i / kSize) * (surface->pitch / 4) + i % kSize] & 0xffffff) != 0;
            ASSERT_EQ(filled, expected[static_cast<size_t>(i)])
                << rect.x << "," << rect.y << " " << rect.w << "x" << rect.h << " at pixel "
                << i % kSize << "," << i / kSize;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST(OpaqueCover, VisiblePartsAreWhatNoLaterCoverHides) {
    OpaqueCover cover;
    // Before `from`: drawn earlier, so it hides nothing of the rectangle.
    cover.add({0, 0, kSize, kSize});
    const size_t from = cover.add({8, 8, 10, 10});  // inside
    cover.add({-5, 20, 14, 30});                    // over the left edge and the bottom
    cover.add({25, 2, 3, 3});                       // beside it, not touching
    cover.add({12, 14, 30, 2});                     // a band through it and out to the right
    const SDL_Rect rect{4, 5, 20, 24};
    std::vector<SDL_Rect> parts;
    cover.visibleParts(rect, from, parts);

    Mask hidden(kSize * kSize, false);
    for (const SDL_Rect& c :
         {SDL_Rect{8, 8, 10, 10}, SDL_Rect{-5, 20, 14, 30}, SDL_Rect{12, 14, 30, 2}}) {
        mark(hidden, c);
    }
    std::vector<int> covered(kSize * kSize, 0);
    for (const SDL_Rect& p : parts) {
        for (int y = p.y; y < p.y + p.h; ++y) {
            for (int x = p.x; x < p.x + p.w; ++x) ++covered[static_cast<size_t>(y * kSize + x)];
        }
    }
    // A window across the rectangle's right edge keeps only what is shown inside it.
    std::vector<SDL_FRect> clipped;
    OpaqueCover::clipTo({20, 6, 10, 4}, parts, clipped);
    Mask window(kSize * kSize, false);
    for (const SDL_FRect& c : clipped) mark(window, OpaqueCover::pixels(c));

    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const size_t i = static_cast<size_t>(y * kSize + x);
            const bool inside =
                x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
            const bool shown = inside && !hidden[i];
            EXPECT_EQ(covered[i], shown ? 1 : 0) << x << "," << y;
            EXPECT_EQ(window[i], shown && x >= 20 && y >= 6 && y < 10) << x << "," << y;
        }
    }
    parts.clear();
    cover.visibleParts({9, 9, 5, 5}, from, parts);
    EXPECT_TRUE(parts.empty()) << "wholly hidden";
}

}  // namespace
}  // namespace nm
