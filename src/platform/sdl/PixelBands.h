#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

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
    ~PixelBands() { finishAhead(); }
    PixelBands(const PixelBands&) = delete;
    PixelBands& operator=(const PixelBands&) = delete;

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

    // Draws every step recorded into `target` (32-bit, of a format its steps can blend into,
    // needing no lock), then forgets them. Little work is drawn on the caller's thread alone.
    void draw(SDL_Surface& target);
    // Starts drawing what is recorded so far on the crew's other threads, and returns at once:
    // what is recorded next is drawn over it, by the next draw(). Little work is drawn at once.
    void drawAhead(SDL_Surface& target);

    static constexpr int kRows = 16;
    // Below this many pixels in all, waking the other threads costs more than they save.
    static constexpr int64_t kSharedPixels = 64 * 1024;

  private:
    enum class Kind : uint8_t { Fill, Blend, Copy, Scaled };
    // Small: a frame records thousands (a road row's pieces are a step each).
    struct Step {
        SDL_Rect area;
        const uint8_t* pixels;
        int pitch;
        // Fill: the pixel. Blend: the colour. Scaled: its index in the recording's scaled.
        uint32_t value;
        Kind kind;
        Uint8 fade;
    };
    // Where a scaled copy's whole picture lands, its size, and its first of the columns.
    struct Scaled {
        SDL_Rect place;
        int height;
        size_t columns;
    };

    // The steps of one drawing.
    struct Recording {
        std::vector<Step> steps;
        // For each band, the steps that reach it, in order.
        std::vector<std::vector<uint32_t>> bands;
        // Bands reached by the steps.
        int used = 0;
        std::vector<Scaled> scaled;
        // A scaled copy's source column for each target column of its area.
        std::vector<int> columns;
        int64_t area = 0;
        SDL_Surface* target = nullptr;
        void clear();
    };

    void add(const Step& step);
    // Waits for a drawing started ahead.
    void finishAhead();
    // `row` gathers a scaled copy's row.
    void drawBand(const Recording& drawn, int band, std::vector<uint32_t>& row) const;
    void drawStep(const Recording& drawn, const Step& step, int top, int bottom,
                  std::vector<uint32_t>& row) const;

    WorkCrew& crew_;
    // One recording is recorded into while the other may be drawn ahead.
    Recording recordings_[2];
    Recording* recording_ = &recordings_[0];
    Recording* ahead_ = nullptr;
    // The recording the crew's tasks draw.
    const Recording* drawn_ = nullptr;
    WorkCrew::Task drawTask_;
    // Each crew member's row for scaled copies.
    std::vector<std::vector<uint32_t>> rows_;
};

}  // namespace nm
