/*
 * Blends straight into the memory of 32-bit surfaces, either one colour over a rect or a block of
 * pixels over an area. Both ways check the format, lock the surface if it needs it, go row by row
 * and unlock; the format's alpha mask is passed down so that the row functions can set those bits
 * in the pixels they write. fill uses weights out of 256 and cuts fractions off, while copy
 * divides by 255 with rounding. The plain loops finish what the SSE2 loops leave of a row, or do
 * all of it without SSE2.
 */
#include "platform/sdl/SurfaceBlend.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nm {
namespace {

// One row: each channel becomes (channel * keep + source * alpha) / 256, the weights summing to
// 256. Four pixels at a time where SSE2 is there, in 16-bit lanes.
void blendRow(uint32_t* row, int count, uint32_t source, uint32_t alpha, uint32_t opaque) {
    // alpha runs from 0 to 256; at 256 keep is 0 and the source replaces the target. As the
    // weights sum to 256, a channel's sum is at most 255 * 256 = 65280 and fits an unsigned 16-bit
    // lane. A channel of 100 under a source of 200 at alpha 128 gives (12800 + 25600) / 256 = 150.
    const uint32_t keep = 256 - alpha;
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep16 = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i source16 =
        _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(source)), zero),
                        _mm_set1_epi16(static_cast<short>(alpha)));
    const __m128i fill = _mm_set1_epi32(static_cast<int>(opaque));
    for (; x + 4 <= count; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(row + x);
        const __m128i d = _mm_loadu_si128(at);
        const __m128i lo = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep16), source16), 8);
        const __m128i hi = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep16), source16), 8);
        _mm_storeu_si128(at, _mm_or_si128(_mm_packus_epi16(lo, hi), fill));
    }
#endif
    // Red and blue share one multiplication: they lie 16 bits apart and neither sum exceeds 65280,
    // so the lower cannot carry into the upper. The masks after the shift drop the fraction bits
    // that slid into the neighbouring byte.
    const uint32_t sourceRB = (source & 0xFF00FF) * alpha;
    const uint32_t sourceG = (source & 0x00FF00) * alpha;
    for (; x < count; ++x) {
        const uint32_t d = row[x];
        const uint32_t rb = ((d & 0xFF00FF) * keep + sourceRB) >> 8 & 0xFF00FF;
        const uint32_t g = ((d & 0x00FF00) * keep + sourceG) >> 8 & 0x00FF00;
        row[x] = rb | g | opaque;
    }
}

// x / 255, rounded, for x up to 255 * 255.
uint32_t divide255(uint32_t x) {
    // 127 gives 0 and 128 gives 1. The largest sum, for 255 * 255, is 65407 and stays below 65536,
    // which lets copyRow do the same in 16-bit lanes.
    const uint32_t t = x + 128;
    return (t + (t >> 8)) >> 8;
}

// Each channel becomes (source * alpha + target * (255 - alpha)) / 255, rounded; the source's
// alpha is first taken times `fade` / 255.
uint32_t blendPixel(uint32_t s, uint32_t d, uint32_t opaque, uint32_t fade) {
    // With alpha 128 and fade 128, a is 64, and a channel of 200 over 100 becomes (12800 + 19100)
    // / 255, rounded to 125.
    const uint32_t a = divide255((s >> 24) * fade);
    uint32_t out = opaque;
    for (int shift = 0; shift < 24; shift += 8) {
        out |= divide255(((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * (255 - a)) << shift;
    }
    return out;
}

// `Fading`: the source's alpha is taken times `fade` / 255 (a picture fading in or out), so a
// run of opaque source pixels is blended like any other.
template <bool Fading>
void copyRow(uint32_t* row, const uint32_t* source, int count, uint32_t opaque, uint32_t fade) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i max16 = _mm_set1_epi16(255);
    const __m128i half16 = _mm_set1_epi16(128);
    const __m128i fade16 = _mm_set1_epi16(static_cast<short>(fade));
    const __m128i fill = _mm_set1_epi32(static_cast<int>(opaque));
    const auto divide = [&](__m128i t) {
        t = _mm_add_epi16(t, half16);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    const auto blendHalf = [&](__m128i s, __m128i d) {
        // Copies each pixel's alpha, its fourth lane, into all four of its lanes, so that it
        // weights every channel.
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        if constexpr (Fading) a = divide(_mm_mullo_epi16(a, fade16));
        return divide(
            _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(max16, a))));
    };
    for (; x + 4 <= count; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphas), zero));
        if (clear == 0xFFFF) continue;
        auto* at = reinterpret_cast<__m128i*>(row + x);
        if constexpr (!Fading) {
            const int solid = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphas), alphas));
            if (solid == 0xFFFF) {
                // Four opaque pixels replace the target without reading it; only their alpha byte
                // gives way to the surface's own opaque bits.
                _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(alphas, s), fill));
                continue;
            }
        }
        const __m128i d = _mm_loadu_si128(at);
        const __m128i lo = blendHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = blendHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        // The alpha lane was blended along with the colours, but its result is not wanted, so it
        // is cleared before the opaque bits go in.
        const __m128i rgb = _mm_andnot_si128(alphas, _mm_packus_epi16(lo, hi));
        _mm_storeu_si128(at, _mm_or_si128(rgb, fill));
    }
#endif
    for (; x < count; ++x) {
        const uint32_t s = source[x];
        if ((s >> 24) == 0) continue;
        const bool solid = !Fading && (s >> 24) == 255;
        row[x] = solid ? (s & 0xFFFFFF) | opaque : blendPixel(s, row[x], opaque, fade);
    }
}

}  // namespace

bool SurfaceBlend::copy(SDL_Surface& surface, const SDL_Rect& area, const void* pixels, int pitch,
                        Uint8 fade) {
    const SDL_PixelFormat& format = *surface.format;
    if (!copies(format)) return false;
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
    for (int y = 0; y < area.h; ++y) {
        // Pitch counts bytes, so the row's address is worked out on a byte pointer. area.y moves
        // the surface's row only, as the first source row belongs to the top of the area. Nothing
        // is clipped here, unlike in fill.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) +
                                                static_cast<ptrdiff_t>(area.y + y) * surface.pitch);
        const auto* source = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                               static_cast<ptrdiff_t>(y) * pitch);
        if (fade == 255) {
            copyRow<false>(row + area.x, source, area.w, format.Amask, fade);
        } else {
            copyRow<true>(row + area.x, source, area.w, format.Amask, fade);
        }
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return true;
}

bool SurfaceBlend::handles(const SDL_PixelFormat& format) {
    return format.BytesPerPixel == 4 && format.Gshift == 8 &&
           ((format.Rshift == 16 && format.Bshift == 0) ||
            (format.Rshift == 0 && format.Bshift == 16));
}

bool SurfaceBlend::copies(const SDL_PixelFormat& format) {
    // The source is ARGB8888 and its channels are blended where they lie, so red must sit at bit
    // 16 in the target too.
    return handles(format) && format.Rshift == 16;
}

bool SurfaceBlend::fill(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color color) {
    const SDL_PixelFormat& format = *surface.format;
    if (!handles(format)) return false;
    SDL_Rect area{};
    const SDL_Rect bounds{0, 0, surface.w, surface.h};
    // A rect wholly outside the surface counts as done; false is kept for a surface that cannot be
    // drawn into.
    if (!SDL_IntersectRect(&rect, &bounds, &area)) return true;
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
    // Weights out of 256, so that the divisions are shifts.
    const uint32_t alpha = color.a + (color.a >> 7);
    // SDL_MapRGB puts red and blue where this format has them, so blendRow serves both orders. The
    // alpha bits are cleared here because blendRow sets them itself.
    const uint32_t source = SDL_MapRGB(&format, color.r, color.g, color.b) & ~format.Amask;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) +
                                                static_cast<ptrdiff_t>(y) * surface.pitch);
        blendRow(row + area.x, area.w, source, alpha, format.Amask);
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return true;
}

}  // namespace nm
