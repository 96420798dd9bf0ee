#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace nm {

enum class FramePhase { Logic, Physics, Render, Present };

// The wall time one frame took, by phase.
struct FrameTiming {
    long frame = 0;
    int scene = -1;
    std::array<double, 4> seconds{};  // by FramePhase

    double total() const;
    FramePhase slowestPhase() const;
};

const char* framePhaseName(FramePhase phase);

// Measures every frame's wall time by phase, for finding the frames a player feels. Each frame
// goes to the optional CSV stream as it ends; the recorder keeps the worst few and every total
// (4 bytes a frame: an hour at 60 frames a second is under 1 MB) for percentiles.
class FrameTimeRecorder {
  public:
    explicit FrameTimeRecorder(size_t keepWorst = 10) : keepWorst_(keepWorst) {}

    // Writes a header line now and one line per frame from then on.
    void streamTo(std::ostream* csv);
    void add(FramePhase phase, double seconds) {
        current_.seconds[static_cast<size_t>(phase)] += seconds;
    }
    // What the frame in progress has spent in `phase` so far.
    double spent(FramePhase phase) const { return current_.seconds[static_cast<size_t>(phase)]; }
    void endFrame(long frame, int scene);

    size_t frames() const { return totals_.size(); }
    // Slowest first.
    const std::vector<FrameTiming>& worst() const { return worst_; }
    // The frame time below which `fraction` of the frames fall (0.99: the 99th percentile).
    double percentile(double fraction) const;
    // "worst frames: ..." lines for the console at quit.
    std::string summary(size_t count = 5) const;

  private:
    size_t keepWorst_;
    FrameTiming current_;
    std::vector<FrameTiming> worst_;
    std::vector<float> totals_;
    std::ostream* csv_ = nullptr;
};

}  // namespace nm
