#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace nm {

// Pixel work recorded in order, then drawn on several threads at once. The target is cut into
// bands of kRows rows; each thread takes the next band no one has taken and draws into it every
// recorded step that reaches it, in the order recorded. No two threads touch a row at once and
// each row sees its steps in order, so the pixels are those of drawing the steps one by one. A
// band stays in its core's cache while everything over it is drawn, so what is painted over
// costs no trip to memory either.
class PixelBands {
  public:
    // `threads`: how many draw at once, the caller's own among them.
    explicit PixelBands(int threads);
    ~PixelBands();
    PixelBands(const PixelBands&) = delete;
    PixelBands& operator=(const PixelBands&) = delete;

    // As many as the machine has cores, up to kMaxThreads: past a few the bands wait on memory.
    static int defaultThreads();
    int threads() const { return threads_; }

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

    bool empty() const { return steps_.empty(); }
    // Draws every step recorded into `target` (32-bit, of a format its steps can blend into,
    // needing no lock), then
    // forgets them. Little work is drawn on the caller's thread alone.
    void draw(SDL_Surface& target);

    static constexpr int kRows = 16;
    static constexpr int kMaxThreads = 4;
    // Below this many pixels in all, waking the other threads costs more than they save.
    static constexpr int64_t kSharedPixels = 64 * 1024;
    static constexpr int kSpinMicroseconds = 200;

  private:
    enum class Kind : uint8_t { Fill, Blend, Copy, Scaled };
    // Small: a frame records thousands (a road row's pieces are a step each).
    struct Step {
        SDL_Rect area;
        const uint8_t* pixels;
        int pitch;
        // Fill: the pixel. Blend: the colour. Scaled: its index in scaled_.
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

    void add(const Step& step);
    // Takes bands until none is left; `row` gathers a scaled copy's row.
    void drawBands(std::vector<uint32_t>& row);
    void drawBand(int band, std::vector<uint32_t>& row);
    void drawStep(const Step& step, int top, int bottom, std::vector<uint32_t>& row) const;
    void work();
    // Until a drawing starts: false when the threads are stopping.
    bool awaitDrawing(uint64_t& seen);
    void startThreads();

    int threads_;
    std::vector<Step> steps_;
    // For each band, the steps that reach it, in order.
    std::vector<std::vector<uint32_t>> bands_;
    // Bands reached by the steps recorded.
    int used_ = 0;
    std::vector<Scaled> scaled_;
    // A scaled copy's source column for each target column of its area.
    std::vector<int> columns_;
    int64_t area_ = 0;
    std::vector<uint32_t> row_;

    SDL_Surface* target_ = nullptr;
    // The bands to draw (high half) and the next one to take (low half), in one word, so that a
    // thread that takes one knows it belongs to the drawing under way.
    std::atomic<uint64_t> next_{0};
    std::atomic<int> done_{0};
    // Counts drawings shared with the threads. One that finds none waits a little before it
    // sleeps: a frame's drawings come a fraction of a millisecond apart, and waking a sleeping
    // thread costs the waker about as much as a band.
    std::atomic<uint64_t> generation_{0};
    std::atomic<int> sleeping_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace nm
