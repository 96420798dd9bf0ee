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

// How many of `parts` cover each pixel.
std::vector<int> counts(const std::vector<SDL_Rect>& parts) {
    std::vector<int> n(kSize * kSize, 0);
    for (const SDL_Rect& p : parts) {
        for (int y = std::max(p.y, 0); y < std::min(p.y + p.h, kSize); ++y) {
            for (int x = std::max(p.x, 0); x < std::min(p.x + p.w, kSize); ++x) {
                ++n[static_cast<size_t>(y * kSize + x)];
            }
        }
    }
    return n;
}

std::vector<SDL_Rect> pixelsOf(const std::vector<SDL_FRect>& fills) {
    std::vector<SDL_Rect> out;
    for (const SDL_FRect& f : fills) out.push_back(OpaqueCover::pixels(f));
    return out;
}

// Every pixel of `rect` outside `hidden` exactly once, and nothing else.
void expectShownOnce(const std::vector<int>& n, const SDL_Rect& rect, const Mask& hidden,
                     const char* what) {
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const size_t i = static_cast<size_t>(y * kSize + x);
            const bool inside =
                x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
            ASSERT_EQ(n[i], inside && !hidden[i] ? 1 : 0) << what << " at " << x << "," << y;
        }
    }
}

TEST(OpaqueCover, WhatIsFilledIsWhatNoLaterCoverHides) {
    const SDL_Rect later[] = {
        {8, 8, 10, 10},    // inside
        {-5, 20, 14, 30},  // over the left edge and the bottom
        {25, 2, 3, 3},     // beside it, not touching
        {12, 14, 30, 2},   // a band through it and out to the right
    };
    OpaqueCover cover;
    // Before `from`: drawn earlier, so it hides nothing of what is drawn after it.
    cover.add({0, 0, kSize, kSize});
    const size_t from = cover.size();
    OpaqueCover onlyLater;
    Mask hidden(kSize * kSize, false);
    for (const SDL_Rect& c : later) {
        cover.add(c);
        onlyLater.add(c);
        mark(hidden, c);
    }
    const SDL_Rect rect{4, 5, 20, 24};
    std::vector<SDL_Rect> parts;
    cover.visibleParts(rect, from, parts);
    expectShownOnce(counts(parts), rect, hidden, "visible parts");

    // A fill at fractions of a pixel loses the same pixels as the ones it fills.
    const SDL_FRect fill{4.6f, 5.3f, 20.9f, 24.2f};
    std::vector<SDL_FRect> fills;
    onlyLater.visible(fill, fills);
    expectShownOnce(counts(pixelsOf(fills)), rect, hidden, "visible fill");
    fills.clear();
    onlyLater.subtract(fill, std::vector<SDL_Rect>(std::begin(later), std::end(later)), fills);
    expectShownOnce(counts(pixelsOf(fills)), rect, hidden, "subtracted fill");

    // A window across the rectangle's right edge keeps only what is shown inside it.
    fills.clear();
    OpaqueCover::clipTo({20, 6, 10, 4}, parts, fills);
    Mask outsideWindow = hidden;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (x < 20 || y < 6 || y >= 10)
                outsideWindow[static_cast<size_t>(y * kSize + x)] = true;
        }
    }
    expectShownOnce(counts(pixelsOf(fills)), rect, outsideWindow, "window");

    parts.clear();
    cover.visibleParts({9, 9, 5, 5}, from, parts);
    EXPECT_TRUE(parts.empty()) << "wholly hidden";
    std::vector<SDL_Rect> row;
    onlyLater.coversOfRow(15, row);
    EXPECT_EQ(row.size(), 2u);
    fills.clear();
    OpaqueCover().visible(fill, fills);
    ASSERT_EQ(fills.size(), 1u) << "no cover: the fill as it was";
    EXPECT_EQ(fills[0].x, fill.x);
    EXPECT_EQ(fills[0].w, fill.w);
}

}  // namespace
}  // namespace nm
