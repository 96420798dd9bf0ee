#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/WorkCrew.h"

namespace nm {

// Pixel work recorded in order, then drawn by a crew of threads at once. The target is cut into
// bands of kRows rows, each a task: the thread that takes it draws into it every recorded step
// that reaches it, in the order recorded. No two threads touch a row at once and
// each row sees its steps in order, so the pixels are those of drawing the steps one by one. A
// band stays in its core's cache while everything over it is drawn, so what is painted over
// costs no trip to memory either.
class PixelBands {
  public:
    // Draws on `crew`, which outlives it.
    explicit PixelBands(WorkCrew& crew);

    // Every step's `area` lies within the target drawn into. The pixels a step reads stay as
    // they are until drawn.
    void fill(const SDL_Rect& area, uint32_t pixel);
    void blend(const SDL_Rect& area, SDL_Color color);
    // `pixels`: ARGB8888 with straight alpha, the one for the area's top left first, `pitch`
    // bytes a row, alpha taken times `fade` / 255.
    void copy(const SDL_Rect& area, const void* pixels, int pitch, Uint8 fade);
    // A `width` x `height` picture scaled onto `place` by the nearest source pixel; only what
    // falls in `area` (within place) is drawn.
    void copyScaled(const SDL_Rect& area, const SDL_Rect& place, const void* pixels, int pitch,
                    int width, int height);

    // From target to source pixels: the source point under the target point (x, y) is
    // (u0 + ux x + uy y, v0 + vx x + vy y).
    struct SourceMap {
        float u0, ux, uy;
        float v0, vx, vy;
    };
    // The map of a `width` x `height` picture whose top left lands on `origin`, its top edge
    // along `across` and its left edge along `down`; none when those lie (nearly) along one line.
    static std::optional<SourceMap> placing(Vec2 origin, Vec2 across, Vec2 down, int width,
                                            int height);
    static constexpr int kMaxCorners = 12;
    // A `width` x `height` picture mapped through `map` onto the polygon of `count` `corners`
    // (target pixels, in order, not crossing itself), by the source pixel nearest each target
    // pixel's centre; a pixel belongs to the polygon when its centre does. Only what falls in
    // `area` is drawn. False, recording nothing, for more than kMaxCorners corners.
    bool copyMapped(const SDL_Rect& area, const Vec2* corners, int count, const SourceMap& map,
                    const void* pixels, int pitch, int width, int height, Uint8 fade);

    bool empty() const { return steps_.empty(); }
    // Draws every step recorded into `target` (32-bit, of a format its steps can blend into,
    // needing no lock), then forgets them. Little work is drawn on the caller's thread alone.
    void draw(SDL_Surface& target);

    static constexpr int kRows = 16;
    // Below this many pixels in all, waking the other threads costs more than they save.
    static constexpr int64_t kSharedPixels = 64 * 1024;

  private:
    enum class Kind : uint8_t { Fill, Blend, Copy, Scaled, Mapped };
    // Small: a frame records thousands (a road row's pieces are a step each).
    struct Step {
        SDL_Rect area;
        const uint8_t* pixels;
        int pitch;
        // Fill: the pixel. Blend: the colour. Scaled: its index in scaled_. Mapped: in mapped_.
        uint32_t value;
        Kind kind;
        Uint8 fade;
    };
    // Where a scaled copy's whole picture lands, its size, and its first column in columns_.
    struct Scaled {
        SDL_Rect place;
        int height;
        size_t columns;
    };

    // A mapped copy's map, its picture's size, and its corners in corners_.
    struct Mapped {
        SourceMap map;
        int width;
        int height;
        size_t corners;
        int count;
    };

    void add(const Step& step);
    void drawMappedRow(const Step& step, int y, std::vector<uint32_t>& row) const;
    // `row` gathers a scaled copy's row.
    void drawBand(int band, std::vector<uint32_t>& row);
    void drawStep(const Step& step, int top, int bottom, std::vector<uint32_t>& row) const;

    WorkCrew& crew_;
    std::vector<Step> steps_;
    // For each band, the steps that reach it, in order.
    std::vector<std::vector<uint32_t>> bands_;
    // Bands reached by the steps recorded.
    int used_ = 0;
    std::vector<Scaled> scaled_;
    // A scaled copy's source column for each target column of its area.
    std::vector<int> columns_;
    std::vector<Mapped> mapped_;
    std::vector<Vec2> corners_;
    int64_t area_ = 0;
    // Each crew member's row for scaled copies.
    std::vector<std::vector<uint32_t>> rows_;
    SDL_Surface* target_ = nullptr;
};

}  // namespace nm
