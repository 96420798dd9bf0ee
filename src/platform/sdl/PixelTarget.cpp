#include "platform/sdl/PixelTarget.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/sdl/ClippedCopy.h"
#include "platform/sdl/OpaqueCover.h"
#include "platform/sdl/SurfaceBlend.h"

namespace nm {
namespace {

// Sixteen pixels a store round where SSE2 is there (the compiler would store one at a time).
void fillRow(uint32_t* row, int count, uint32_t pixel) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (; x + 16 <= count; x += 16) {
        auto* at = reinterpret_cast<__m128i*>(row + x);
        _mm_storeu_si128(at, four);
        _mm_storeu_si128(at + 1, four);
        _mm_storeu_si128(at + 2, four);
        _mm_storeu_si128(at + 3, four);
    }
    for (; x + 4 <= count; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
#endif
    for (; x < count; ++x) row[x] = pixel;
}

void fillOpaque(SDL_Surface& surface, const SDL_Rect& area, uint32_t pixel) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) +
                                                static_cast<ptrdiff_t>(y) * surface.pitch);
        fillRow(row + area.x, area.w, pixel);
    }
}

}  // namespace

PixelTarget::PixelTarget(SDL_Renderer* renderer, SDL_Surface* offscreen)
    : renderer_(renderer), offscreen_(offscreen) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Surface* PixelTarget::pixels() const {
    if (!software_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    if (offscreen_) return offscreen_;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

void PixelTarget::fill(const SDL_FRect* rects, int count, SDL_Color color) {
    if (count <= 0 || fillPixels(rects, count, color)) return;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectsF(renderer_, rects, count);
}

bool PixelTarget::fillPixels(const SDL_FRect* rects, int count, SDL_Color color) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    const bool opaque =
        mode == SDL_BLENDMODE_NONE || (mode == SDL_BLENDMODE_BLEND && color.a == 255);
    if (!opaque && mode != SDL_BLENDMODE_BLEND) return false;
    if (mode == SDL_BLENDMODE_BLEND && color.a == 0) return true;
    SDL_Surface* surface = pixels();
    if (!surface || surface->format->BytesPerPixel != 4) return false;
    if (!opaque && !SurfaceBlend::handles(*surface->format)) return false;
    SDL_Rect bounds{};
    if (!drawable(*surface, bounds)) return true;
    // What the renderer has queued lies beneath.
    SDL_RenderFlush(renderer_);
    if (!opaque) {
        for (int i = 0; i < count; ++i) {
            SDL_Rect area{};
            const SDL_Rect whole = OpaqueCover::pixels(rects[i]);
            if (!SDL_IntersectRect(&whole, &bounds, &area)) continue;
            SurfaceBlend::fill(*surface, area, color);
        }
        return true;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const uint32_t pixel = SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a);
    for (int i = 0; i < count; ++i) {
        SDL_Rect area{};
        const SDL_Rect whole = OpaqueCover::pixels(rects[i]);
        if (SDL_IntersectRect(&whole, &bounds, &area)) fillOpaque(*surface, area, pixel);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

bool PixelTarget::drawable(const SDL_Surface& pixels, SDL_Rect& bounds) const {
    bounds = {0, 0, pixels.w, pixels.h};
    if (!SDL_RenderIsClipEnabled(renderer_)) return true;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    return SDL_IntersectRect(&bounds, &clip, &bounds);
}

void PixelTarget::copy(SDL_Texture* texture, const SDL_Rect* src, int x, int y, Uint8 fade) {
    SDL_Rect whole{0, 0, 0, 0};
    SDL_QueryTexture(texture, nullptr, nullptr, &whole.w, &whole.h);
    SDL_Rect part{};
    if (!SDL_IntersectRect(src ? src : &whole, &whole, &part)) return;
    const SDL_Rect place{x, y, part.w, part.h};
    if (copyPixels(texture, part, place, fade)) return;
    if (fade != 255) SDL_SetTextureAlphaMod(texture, fade);
    SDL_RenderCopy(renderer_, texture, &part, &place);
    if (fade != 255) SDL_SetTextureAlphaMod(texture, 255);
}

bool PixelTarget::readable(SDL_Texture* texture, int& width, int& height) {
    Uint32 format = 0;
    int access = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_QueryTexture(texture, &format, &access, &width, &height);
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    return format == SDL_PIXELFORMAT_ARGB8888 && access == SDL_TEXTUREACCESS_STREAMING &&
           mode == SDL_BLENDMODE_BLEND && (r & g & b & a) == 255 && width > 0 && height > 0;
}

SDL_Surface* PixelTarget::copyTarget(SDL_Texture* texture, int& width, int& height) const {
    SDL_Surface* surface = pixels();
    if (!surface || !SurfaceBlend::copies(*surface->format)) return nullptr;
    return readable(texture, width, height) ? surface : nullptr;
}

bool PixelTarget::copyPixels(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& place,
                             Uint8 fade) {
    int width = 0, height = 0;
    SDL_Surface* surface = copyTarget(texture, width, height);
    if (!surface) return false;
    SDL_Rect bounds{}, area{};
    if (!drawable(*surface, bounds) || !SDL_IntersectRect(&place, &bounds, &area)) return true;
    void* source = nullptr;
    int pitch = 0;
    // The texture's part that lands in the area: a software renderer locks its own pixels.
    const SDL_Rect part{src.x + area.x - place.x, src.y + area.y - place.y, area.w, area.h};
    SDL_RenderFlush(renderer_);
    if (SDL_LockTexture(texture, &part, &source, &pitch) != 0) return false;
    SurfaceBlend::copy(*surface, area, source, pitch, fade);
    SDL_UnlockTexture(texture);
    return true;
}

void PixelTarget::copy(SDL_Texture* texture, const SDL_FRect& dst, Vec2 screen) {
    if (!copyScaled(texture, dst)) ClippedCopy::draw(renderer_, texture, dst, screen);
}

bool PixelTarget::copyScaled(SDL_Texture* texture, const SDL_FRect& dst) {
    int width = 0, height = 0;
    SDL_Surface* surface = copyTarget(texture, width, height);
    if (!surface) return false;
    if (!(dst.w > 0.0f && dst.h > 0.0f)) return true;
    const SDL_Rect place = OpaqueCover::pixels(dst);
    SDL_Rect bounds{}, area{};
    if (!drawable(*surface, bounds) || !SDL_IntersectRect(&place, &bounds, &area)) return true;
    void* locked = nullptr;
    int pitch = 0;
    SDL_RenderFlush(renderer_);
    if (SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) return false;
    // The source pixel under each target pixel's centre.
    const auto nearest = [](int target, int from, int count, int size) {
        const int64_t at = (static_cast<int64_t>(target - from) * 2 + 1) * size / (2 * count);
        return static_cast<int>(std::min<int64_t>(at, size - 1));
    };
    columns_.resize(static_cast<size_t>(area.w));
    row_.resize(static_cast<size_t>(area.w));
    for (int i = 0; i < area.w; ++i) columns_[i] = nearest(area.x + i, place.x, place.w, width);
    for (int y = area.y; y < area.y + area.h; ++y) {
        const auto* source = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(locked) +
            static_cast<ptrdiff_t>(nearest(y, place.y, place.h, height)) * pitch);
        for (int i = 0; i < area.w; ++i) row_[i] = source[columns_[i]];
        SurfaceBlend::copy(*surface, {area.x, y, area.w, 1}, row_.data(), area.w * 4);
    }
    SDL_UnlockTexture(texture);
    return true;
}

}  // namespace nm
