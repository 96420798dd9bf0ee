/*
 * Draws fills and textures by hand into a software renderer's surface where it can, and through
 * SDL's renderer otherwise. The private drawing helpers return true when the request is dealt
 * with, even if nothing was visible, and false to send the caller to the renderer. Steps drawn by
 * hand go through record(), then into bands_, then recorded(), which draws them at once unless a
 * batch is open. Both routes share one picture, so each must finish its pending work before the
 * other draws: direct() flushes the bands, and record() flushes the renderer.
 */
#include "platform/sdl/PixelTarget.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/ClippedCopy.h"
#include "platform/sdl/OpaqueCover.h"
#include "platform/sdl/SurfaceBlend.h"

namespace nm {

// bands_ keeps to crew_, so crew_ must stay declared before it. If the renderer's info cannot be
// had, software_ stays false and drawing goes through the renderer.
PixelTarget::PixelTarget(SDL_Renderer* renderer, SDL_Surface* offscreen, int threads)
    : renderer_(renderer), offscreen_(offscreen), crew_(threads), bands_(crew_) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Surface* PixelTarget::pixels() const {
    if (!software_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    // The window's surface is asked for on each call rather than kept, since SDL invalidates it
    // when the window is resized.
    SDL_Surface* surface = offscreen_;
    if (!surface) {
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        surface = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    return surface && !SDL_MUSTLOCK(surface) ? surface : nullptr;
}

// A null recording_ means no steps are waiting, so flushing twice does no harm.
void PixelTarget::flush() {
    if (recording_) bands_.draw(*recording_);
    recording_ = nullptr;
}

SDL_Renderer* PixelTarget::direct() {
    flush();
    return renderer_;
}

void PixelTarget::record(SDL_Surface& pixels) {
    // Waiting steps belong to one surface; when another comes up they are drawn into the old one
    // before recording_ moves on.
    if (recording_ != &pixels) flush();
    recording_ = &pixels;
    // What the renderer has queued lies beneath.
    SDL_RenderFlush(renderer_);
}

void PixelTarget::recorded() {
    if (!batching_) flush();
}

void PixelTarget::fill(const SDL_FRect* rects, int count, SDL_Color color) {
    // Both routes follow the blend mode the caller has set on the renderer; fillPixels reads it
    // rather than taking it as an argument.
    if (count <= 0 || fillPixels(rects, count, color)) return;
    SDL_Renderer* renderer = direct();
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectsF(renderer, rects, count);
}

bool PixelTarget::fillPixels(const SDL_FRect* rects, int count, SDL_Color color) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    // Without blending the colour replaces the pixel, alpha included; blending at alpha 255 comes
    // to the same, so both can be plain fills. Modes other than these two are left to the
    // renderer.
    const bool opaque =
        mode == SDL_BLENDMODE_NONE || (mode == SDL_BLENDMODE_BLEND && color.a == 255);
    if (!opaque && mode != SDL_BLENDMODE_BLEND) return false;
    // Blending a fully transparent colour changes nothing, so it counts as done whichever renderer
    // this is.
    if (mode == SDL_BLENDMODE_BLEND && color.a == 0) return true;
    SDL_Surface* surface = pixels();
    if (!surface || surface->format->BytesPerPixel != 4) return false;
    if (!opaque && !SurfaceBlend::handles(*surface->format)) return false;
    SDL_Rect bounds{};
    // An empty clip leaves nothing to draw: that is success, not a reason to try the renderer.
    if (!drawable(*surface, bounds)) return true;
    record(*surface);
    const uint32_t pixel = SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a);
    for (int i = 0; i < count; ++i) {
        SDL_Rect area{};
        const SDL_Rect whole = OpaqueCover::pixels(rects[i]);
        if (!SDL_IntersectRect(&whole, &bounds, &area)) continue;
        if (opaque) {
            bands_.fill(area, pixel);
        } else {
            bands_.blend(area, color);
        }
    }
    recorded();
    return true;
}

// Returns false when the clip and the surface do not overlap; bounds is then of no use to the
// caller.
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
    // The source is cut to the texture, and the destination takes the size of what is left, so the
    // copy stays unscaled. A failed query leaves a zero size and ends here too.
    if (!SDL_IntersectRect(src ? src : &whole, &whole, &part)) return;
    const SDL_Rect place{x, y, part.w, part.h};
    if (copyPixels(texture, part, place, fade)) return;
    SDL_Renderer* renderer = direct();
    if (fade != 255) SDL_SetTextureAlphaMod(texture, fade);
    SDL_RenderCopy(renderer, texture, &part, &place);
    // Must go back to 255: readable() turns down a modulated texture, so later copies would
    // otherwise lose the direct route.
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
    // The four modulation values ANDed give 255 only if each is 255. Streaming access is required
    // because SDL locks no other kind. After a failed query the format is still 0, which fails the
    // test.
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
    // The texture's part that lands in the area. A software renderer locks a streaming
    // texture's own pixels, which stay where they are until it is changed or destroyed.
    const SDL_Rect part{src.x + area.x - place.x, src.y + area.y - place.y, area.w, area.h};
    record(*surface);
    if (SDL_LockTexture(texture, &part, &source, &pitch) != 0) return false;
    // The step keeps the address past the unlock and may be drawn only when the batch ends. Within
    // a batch, call flush() before changing or destroying the texture.
    SDL_UnlockTexture(texture);
    bands_.copy(area, source, pitch, fade);
    recorded();
    return true;
}

void PixelTarget::copy(SDL_Texture* texture, const SDL_FRect& dst, Vec2 screen) {
    if (!copyScaled(texture, dst)) ClippedCopy::draw(direct(), texture, dst, screen);
}

bool PixelTarget::copyScaled(SDL_Texture* texture, const SDL_FRect& dst) {
    int width = 0, height = 0;
    SDL_Surface* surface = copyTarget(texture, width, height);
    if (!surface) return false;
    // Written as a negation so that a NaN size is caught along with zero and negative ones.
    if (!(dst.w > 0.0f && dst.h > 0.0f)) return true;
    const SDL_Rect place = OpaqueCover::pixels(dst);
    SDL_Rect bounds{}, area{};
    if (!drawable(*surface, bounds) || !SDL_IntersectRect(&place, &bounds, &area)) return true;
    void* locked = nullptr;
    int pitch = 0;
    record(*surface);
    if (SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) return false;
    SDL_UnlockTexture(texture);
    // The scale follows from the whole place, not from its visible part, so both rectangles go
    // along with the full texture.
    bands_.copyScaled(area, place, locked, pitch, width, height);
    recorded();
    return true;
}

bool PixelTarget::copyMapped(SDL_Texture* texture, const Vec2* corners, int count,
                             const PixelBands::SourceMap& map, Uint8 fade) {
    int width = 0, height = 0;
    SDL_Surface* surface = copyTarget(texture, width, height);
    // Checked here because PixelBands refuses more corners than this, and its own result is not
    // looked at below.
    if (!surface || count > PixelBands::kMaxCorners) return false;
    Vec2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
    for (int i = 0; i < count; ++i) {
        const Vec2 c = corners[i];
        // NaN would pass through the clamp below, and converting it to int is undefined; such a
        // polygon is dropped as done.
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return true;
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    SDL_Rect bounds{};
    if (count < 3 || !drawable(*surface, bounds)) return true;
    // Clamped as floats: a corner may lie far off the target.
    const auto within = [](float at, int from, int size) {
        return static_cast<int>(
            std::clamp(at, static_cast<float>(from), static_cast<float>(from + size)));
    };
    // Rounded outwards to take in partly covered pixels: corners from 10.3 to 12.2 span 10 to 13,
    // three columns. A polygon off one side collapses to zero width or height and is dropped
    // below.
    const int left = within(std::floor(low.x), bounds.x, bounds.w);
    const int right = within(std::ceil(high.x), bounds.x, bounds.w);
    const int top = within(std::floor(low.y), bounds.y, bounds.h);
    const int bottom = within(std::ceil(high.y), bounds.y, bounds.h);
    if (right <= left || bottom <= top) return true;
    void* locked = nullptr;
    int pitch = 0;
    record(*surface);
    if (SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) return false;
    SDL_UnlockTexture(texture);
    // Corners and map go in unclipped, since clipping them would change the shape; the area alone
    // limits what is drawn.
    bands_.copyMapped({left, top, right - left, bottom - top}, corners, count, map, locked, pitch,
                      width, height, fade);
    recorded();
    return true;
}

}  // namespace nm
