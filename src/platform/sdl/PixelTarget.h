#pragma once

#include <SDL.h>

#include "platform/Math.h"
#include "platform/sdl/PixelBands.h"

namespace nm {

// Fills rects and blends pictures as the renderer would, straight into the pixels it draws to
// when it is a software renderer drawing to a surface (a window's or an offscreen one): its own
// opaque fills stream past the cache, so that what is drawn over them next reads from memory,
// and its blends work out each channel of each pixel on its own, one pixel at a time. Any other
// renderer, one drawing into a texture, or a picture it cannot read is drawn as usual. Inside a
// Batch, what is drawn into the pixels is recorded and drawn on several threads at once (see
// PixelBands) when the batch ends or something must go through the renderer.
class PixelTarget {
  public:
    // `offscreen`: the surface a software renderer draws into, when not a window's. `threads`:
    // how many draw a batch.
    PixelTarget(SDL_Renderer* renderer, SDL_Surface* offscreen,
                int threads = WorkCrew::defaultThreads());
    PixelTarget(const PixelTarget&) = delete;
    PixelTarget& operator=(const PixelTarget&) = delete;

    // The pixels a software renderer is drawing into now; null for any other renderer, while it
    // draws into a texture, or for pixels that must be locked.
    SDL_Surface* pixels() const;
    bool software() const { return software_; }

    // Records what is drawn into the pixels from its start, and draws it all at its end. With
    // one thread to draw, steps are drawn as they come.
    class Batch {
      public:
        explicit Batch(PixelTarget& target) : target_(target) {
            target_.batching_ = target_.crew_.threads() > 1;
        }
        ~Batch() {
            target_.batching_ = false;
            target_.flush();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        PixelTarget& target_;
    };
    // Draws what a batch has recorded so far: before anything it reads goes.
    void flush();
    // The renderer, to draw through it: what a batch has recorded is drawn first, beneath.
    SDL_Renderer* direct();
    // The threads that draw a batch, for other pixel work to share.
    WorkCrew& crew() { return crew_; }

    void fill(const SDL_FRect* rects, int count, SDL_Color color);
    void fill(const SDL_FRect& rect, SDL_Color color) { fill(&rect, 1, color); }
    // Blends a texture's `src` (all of it when null), unscaled, with its top left at `x`, `y`:
    // straight into the pixels where the texture's own can be read (a software renderer's
    // streaming ARGB8888 texture, blended and unmodulated, as lockable() makes one), through
    // the renderer otherwise. `fade` takes the texture's alpha times fade / 255.
    void copy(SDL_Texture* texture, const SDL_Rect* src, int x, int y, Uint8 fade = 255);
    // The same, scaled onto `dst` by the nearest source pixel; through ClippedCopy otherwise.
    void copy(SDL_Texture* texture, const SDL_FRect& dst, Vec2 screen);
    // The texture mapped onto a polygon (see PixelBands::copyMapped): `corners` in target
    // pixels, `map` from them to the texture's pixels. False when it cannot be blended by hand
    // (as copy() can); nothing is drawn then.
    bool copyMapped(SDL_Texture* texture, const Vec2* corners, int count,
                    const PixelBands::SourceMap& map, Uint8 fade);
    // The access a texture made for copy() should have on this renderer.
    int lockable() const {
        return software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    }

  private:
    // Before a step is recorded into `pixels`: what lies beneath is drawn first.
    void record(SDL_Surface& pixels);
    // After a step: drawn at once outside a batch.
    void recorded();
    // False when the pixels cannot be filled here; nothing is drawn then.
    bool fillPixels(const SDL_FRect* rects, int count, SDL_Color color);
    bool copyPixels(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& place, Uint8 fade);
    bool copyScaled(SDL_Texture* texture, const SDL_FRect& dst);
    // Whether copy() can blend this texture by hand: its size when it can.
    static bool readable(SDL_Texture* texture, int& width, int& height);
    // The pixels to blend the texture into by hand (and its size); null where it cannot be.
    SDL_Surface* copyTarget(SDL_Texture* texture, int& width, int& height) const;
    // The part of the target the renderer draws into now: its clip within the pixels' bounds.
    bool drawable(const SDL_Surface& pixels, SDL_Rect& bounds) const;

    SDL_Renderer* renderer_;
    SDL_Surface* offscreen_;
    bool software_ = false;
    WorkCrew crew_;
    PixelBands bands_;
    bool batching_ = false;
    // The pixels the steps in bands_ are for.
    SDL_Surface* recording_ = nullptr;
};

}  // namespace nm
