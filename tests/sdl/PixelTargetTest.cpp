// Fills made straight into a software renderer's pixels look as the renderer's own: the same
// pixels for opaque fills, within a level for blended ones, in its clip, in the order queued.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/PixelTarget.h"

namespace nm {
namespace {

// Gives a varied background so that a pixel left out or filled by mistake shows: red is x, green
// twice y, blue x ^ y, none of them past 255 at 160 by 90. Two calls with one format give equal
// pictures, which the tests then draw on in two ways and compare. The caller frees the surface.
SDL_Surface* gradient(Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 160, 90, 32, format);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x), static_cast<Uint8>(y * 2),
                                 static_cast<Uint8>(x ^ y), 255);
        }
    }
    return s;
}

// The largest difference of any channel between two surfaces, alpha included where there is one.
int largestGap(SDL_Surface* a, SDL_Surface* b) {
    int gap = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra =
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(a->pixels) + y * a->pitch);
        const auto* rb =
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            Uint8 ca[4], cb[4];
            // Each pixel is read through its own surface's format. For a format with no alpha
            // SDL_GetRGBA gives 255, so alpha then adds no gap.
            SDL_GetRGBA(ra[x], a->format, &ca[0], &ca[1], &ca[2], &ca[3]);
            SDL_GetRGBA(rb[x], b->format, &cb[0], &cb[1], &cb[2], &cb[3]);
            for (int c = 0; c < 4; ++c) gap = std::max(gap, std::abs(ca[c] - cb[c]));
        }
    }
    return gap;
}

struct Fill {
    SDL_FRect rect;
    SDL_Color color;
    // Set on the renderer before the fill, not passed to it: PixelTarget::fill has to ask the
    // renderer for it.
    SDL_BlendMode mode;
};

// A sprite blit queued before the fills, a clip, and fills of every kind of edge: fractions,
// off every side, thinner than a pixel, and translucent over opaque.
const Fill kFills[] = {
    {{10.6f, 4.2f, 50.9f, 30.5f}, {200, 40, 10, 255}, SDL_BLENDMODE_NONE},
    {{-20.0f, -5.0f, 40.0f, 20.0f}, {10, 220, 90, 255}, SDL_BLENDMODE_NONE},
    {{150.0f, 80.0f, 40.0f, 40.0f}, {0, 0, 255, 255}, SDL_BLENDMODE_NONE},
    {{30.0f, 60.0f, 0.3f, 0.4f}, {255, 255, 0, 255}, SDL_BLENDMODE_NONE},
    {{40.0f, 10.0f, 90.0f, 60.0f}, {20, 30, 60, 128}, SDL_BLENDMODE_BLEND},
    {{5.0f, 50.0f, 70.0f, 8.0f}, {250, 250, 250, 255}, SDL_BLENDMODE_BLEND},
    {{0.0f, 0.0f, 160.0f, 90.0f}, {255, 0, 0, 0}, SDL_BLENDMODE_BLEND},
};

// Draws the same scene in either of two ways: with pixels given, through the PixelTarget; with
// null, through the renderer itself. The caller then compares the two surfaces.
void draw(SDL_Renderer* renderer, SDL_Surface* sprite, PixelTarget* pixels, const SDL_Rect* clip) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, sprite);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Rect at{50, 20, 40, 40};
    // The first fill overlaps this sprite from column 50 on and must end up on top. SDL may still
    // hold the copy back at that point, so a fill that writes pixels directly has to let it run
    // first.
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    // Set after the copy, so the clip holds for the fills and not for the sprite; null lifts it.
    SDL_RenderSetClipRect(renderer, clip);
    for (const Fill& f : kFills) {
        SDL_SetRenderDrawBlendMode(renderer, f.mode);
        if (pixels) {
            pixels->fill(f.rect, f.color);
        } else {
            SDL_SetRenderDrawColor(renderer, f.color.r, f.color.g, f.color.b, f.color.a);
            SDL_RenderFillRectF(renderer, &f.rect);
        }
    }
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
}

TEST(PixelTarget, FillsAsTheRendererDoes) {
    const SDL_Rect clip{8, 6, 140, 70};
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        // The cast gives both items one type; a bare nullptr beside &clip would not compile in
        // this list.
        for (const SDL_Rect* c : {static_cast<const SDL_Rect*>(nullptr), &clip}) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + (c ? ", clipped" : ""));
            SDL_Surface* sprite = gradient(SDL_PIXELFORMAT_ABGR8888);
            SDL_Surface* ours = gradient(format);
            SDL_Surface* theirs = gradient(format);
            SDL_Renderer* a = SDL_CreateSoftwareRenderer(ours);
            SDL_Renderer* b = SDL_CreateSoftwareRenderer(theirs);
            PixelTarget pixels(a, ours);
            // Null would mean that the fills go to the renderer, and the comparison would then set
            // the renderer against itself.
            ASSERT_NE(pixels.pixels(), nullptr);
            draw(a, sprite, &pixels, c);
            draw(b, sprite, nullptr, c);
            // One level is left for rounding in the translucent fill; the next test holds the
            // opaque ones to equality.
            EXPECT_LE(largestGap(ours, theirs), 1);
            SDL_DestroyRenderer(a);
            SDL_DestroyRenderer(b);
            for (SDL_Surface* s : {sprite, ours, theirs}) SDL_FreeSurface(s);
        }
    }
}

TEST(PixelTarget, OpaqueFillsGiveTheRenderersPixelsExactly) {
    SDL_Surface* ours = gradient(SDL_PIXELFORMAT_RGB888);
    SDL_Surface* theirs = gradient(SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* a = SDL_CreateSoftwareRenderer(ours);
    SDL_Renderer* b = SDL_CreateSoftwareRenderer(theirs);
    PixelTarget pixels(a, ours);
    for (SDL_Renderer* r : {a, b}) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    for (const Fill& f : kFills) {
        if (f.mode != SDL_BLENDMODE_NONE) continue;
        pixels.fill(f.rect, f.color);
        SDL_SetRenderDrawColor(b, f.color.r, f.color.g, f.color.b, f.color.a);
        SDL_RenderFillRectF(b, &f.rect);
    }
    SDL_RenderFlush(b);
    EXPECT_EQ(largestGap(ours, theirs), 0);
    SDL_DestroyRenderer(a);
    SDL_DestroyRenderer(b);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
}

// A picture of every alpha (clear, opaque and between) and colour, as the sprite cache makes one.
SDL_Texture* picture(SDL_Renderer* renderer, int access) {
    constexpr int kSize = 37;
    std::vector<Uint32> argb(kSize * kSize);
    for (int i = 0; i < kSize * kSize; ++i) {
        // A fifth of the pixels are clear, a fifth opaque, and the rest run through other alphas:
        // i = 2 gives 14, i = 37 gives 259 % 256 = 3. The colour is not scaled by it, so pixel 2
        // keeps a green of 58 under an alpha of 14.
        const int a = i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : (i * 7) % 256;
        argb[i] = static_cast<Uint32>(a) << 24 | static_cast<Uint32>(i * 13 % 256) << 16 |
                  static_cast<Uint32>(i * 29 % 256) << 8 | static_cast<Uint32>(i * 3 % 256);
    }
    // The access is the caller's choice because PixelTarget asks for its own kind through
    // lockable(), while the renderer's copy is drawn from a static texture.
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, kSize, kSize);
    SDL_UpdateTexture(t, nullptr, argb.data(), kSize * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

TEST(PixelTarget, CopiesAPictureAsTheRendererBlendsItFadedOrNot) {
    // Inside, over every edge, and off the screen.
    const SDL_Point places[] = {{20, 10}, {-15, -9}, {140, 70}, {-30, 60}, {200, 10}};
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        for (Uint8 fade : {255, 200, 77}) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " fade " +
                         std::to_string(fade));
            SDL_Surface* ours = gradient(format);
            SDL_Surface* theirs = gradient(format);
            SDL_Renderer* a = SDL_CreateSoftwareRenderer(ours);
            SDL_Renderer* b = SDL_CreateSoftwareRenderer(theirs);
            PixelTarget pixels(a, ours);
            SDL_Texture* mine = picture(a, pixels.lockable());
            SDL_Texture* plain = picture(b, SDL_TEXTUREACCESS_STATIC);
            SDL_SetTextureAlphaMod(plain, fade);
            // The first two places overlap in columns 20 and 21, rows 10 to 27, so both sides must
            // draw in the same order, and rounding can add up there.
            for (const SDL_Point& p : places) {
                pixels.copy(mine, nullptr, p.x, p.y, fade);
                const SDL_Rect at{p.x, p.y, 37, 37};
                SDL_RenderCopy(b, plain, nullptr, &at);
            }
            SDL_RenderFlush(b);
            // The renderer divides by 256 where the copy divides by 255, and a fade divides once
            // more.
            EXPECT_LE(largestGap(ours, theirs), fade == 255 ? 4 : 5);
            // Destroying a renderer frees its textures, so mine and plain need no call of their
            // own.
            SDL_DestroyRenderer(a);
            SDL_DestroyRenderer(b);
            SDL_FreeSurface(ours);
            SDL_FreeSurface(theirs);
        }
    }
}

TEST(PixelTarget, ScalesAPictureByItsNearestPixelsOnAndOffTheScreen) {
    SDL_Surface* surface = gradient(SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    PixelTarget pixels(renderer, surface);
    SDL_Texture* texture = picture(renderer, pixels.lockable());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    std::vector<Uint32> source(37 * 37);
    SDL_Rect all{0, 0, 37, 37};
    void* locked = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(texture, &all, &locked, &pitch), 0);
    // Makes each pixel opaque in the texture and in source alike, so that the blended copy puts
    // down the source colours unchanged and can be compared exactly. Rows in the locked texture
    // lie pitch bytes apart, in source 37 pixels.
    for (int y = 0; y < 37; ++y) {
        std::memcpy(&source[y * 37], static_cast<Uint8*>(locked) + y * pitch, 37 * 4);
        for (int x = 0; x < 37; ++x) source[y * 37 + x] |= 0xFF000000u;
        std::memcpy(static_cast<Uint8*>(locked) + y * pitch, &source[y * 37], 37 * 4);
    }
    SDL_UnlockTexture(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Twice its size, over the left edge: every pixel on screen is its source pixel's.
    pixels.copy(texture, SDL_FRect{-10.0f, 5.0f, 74.0f, 74.0f}, {160, 90});
    int wrong = 0;
    for (int y = 5; y < 79; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                          y * surface->pitch);
        for (int x = 0; x < 64; ++x) {
            // Undoes the doubling: x = 0 lies 10 pixels inside the picture, so it shows source
            // column 5, and x = 63 shows column 36, the last. Rows 5 to 78 show source rows 0 to
            // 36. The mask leaves out the top byte, which RGB888 does not use.
            const Uint32 want = source[((y - 5) / 2) * 37 + (x + 10) / 2] & 0xFFFFFF;
            if ((row[x] & 0xFFFFFF) != want) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST(PixelTarget, LeavesATextureTargetAndOtherBlendModesToTheRenderer) {
    SDL_Surface* surface = gradient(SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    PixelTarget pixels(renderer, surface);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 16, 16);
    SDL_SetRenderTarget(renderer, texture);
    // With a texture as target the surface's pixels are the wrong place to write, so none are
    // offered, and the fill below must reach the texture through the renderer.
    EXPECT_EQ(pixels.pixels(), nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    pixels.fill({0.0f, 0.0f, 16.0f, 16.0f}, {1, 2, 3, 255});
    Uint32 inTexture = 0;
    const SDL_Rect corner{0, 0, 1, 1};
    // Reads from the current target, so this must come before the target is set back to the
    // surface.
    SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &inTexture, 4);
    EXPECT_EQ(inTexture, 0xFF010203u);
    SDL_SetRenderTarget(renderer, nullptr);
    const Uint32 before = *static_cast<Uint32*>(surface->pixels);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
    pixels.fill({0.0f, 0.0f, 1.0f, 1.0f}, {0, 0, 100, 255});
    SDL_RenderFlush(renderer);
    Uint8 r = 0, g = 0, b = 0, beforeB = 0;
    SDL_GetRGB(*static_cast<Uint32*>(surface->pixels), surface->format, &r, &g, &b);
    SDL_GetRGB(before, surface->format, &r, &g, &beforeB);
    // Adding stops at 255. Pixel 0, 0 of the gradient is black, so blue goes from 0 to 100.
    EXPECT_EQ(b, std::min(255, beforeB + 100));
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace nm
