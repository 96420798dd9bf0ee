/*
 * Collects phase times into the frame in progress until endFrame files them: the total for
 * percentiles, a line for the CSV stream if one is set, and the whole timing if it ranks among the
 * worst. The next frame then starts from zero. Times passed to add may be negative, which
 * Engine::frame uses to take presenting out of the render phase.
 */
#include "platform/FrameTimeRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace nm {
namespace {

std::string milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds * 1000.0);
    return text;
}

}  // namespace

double FrameTiming::total() const {
    return std::accumulate(seconds.begin(), seconds.end(), 0.0);
}

FramePhase FrameTiming::slowestPhase() const {
    // The index doubles as the enum value, so the array must follow FramePhase order. On a tie the
    // earlier phase wins.
    return static_cast<FramePhase>(std::max_element(seconds.begin(), seconds.end()) -
                                   seconds.begin());
}

const char* framePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Logic:
            return "logic";
        case FramePhase::Physics:
            return "physics";
        case FramePhase::Render:
            return "render";
        case FramePhase::Present:
            return "present";
    }
    return "?";
}

void FrameTimeRecorder::streamTo(std::ostream* csv) {
    csv_ = csv;
    if (csv_) *csv_ << "frame,scene,logic_ms,physics_ms,render_ms,present_ms,total_ms\n";
}

void FrameTimeRecorder::endFrame(long frame, int scene) {
    current_.frame = frame;
    current_.scene = scene;
    const double total = current_.total();
    totals_.push_back(static_cast<float>(total));
    if (csv_) {
        *csv_ << frame << ',' << scene;
        for (double s : current_.seconds) *csv_ << ',' << milliseconds(s);
        *csv_ << ',' << milliseconds(total) << '\n';
    }
    const auto slower = [](const FrameTiming& a, const FrameTiming& b) {
        return a.total() > b.total();
    };
    // While the list has room any frame enters; once full, a frame must beat the last entry, which
    // is the fastest one kept.
    if (worst_.size() < keepWorst_ || total > worst_.back().total()) {
        // The list stays sorted slowest first, and a frame equal to an earlier one goes behind it.
        worst_.insert(std::upper_bound(worst_.begin(), worst_.end(), current_, slower), current_);
        if (worst_.size() > keepWorst_) worst_.pop_back();
    }
    current_ = FrameTiming{};
}

// Nearest-rank percentile: the result is a time that was really measured, not a blend of two. With
// 10 frames, 0.99 gives ceil(9.9) = 10, so index 9, the slowest; 0.5 gives index 4. A fraction of
// 0 gives the fastest frame.
double FrameTimeRecorder::percentile(double fraction) const {
    if (totals_.empty()) return 0.0;
    // nth_element reorders its input, so it works on a copy and totals_ keeps frame order.
    std::vector<float> sorted = totals_;
    const size_t n = sorted.size();
    const auto nearest = static_cast<size_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * n));
    // The lower bound of 1 keeps the subtraction from wrapping below zero.
    const size_t rank = std::clamp<size_t>(nearest, 1, n) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(rank), sorted.end());
    return sorted[rank];
}

std::string FrameTimeRecorder::summary(size_t count) const {
    std::string out = std::to_string(frames()) + " frames, 99th percentile " +
                      milliseconds(percentile(0.99)) + " ms; worst frames:\n";
    // Asking for more frames than were kept lists just those kept.
    for (size_t i = 0; i < std::min(count, worst_.size()); ++i) {
        const FrameTiming& f = worst_[i];
        const FramePhase phase = f.slowestPhase();
        out += "  frame " + std::to_string(f.frame) + " in scene " + std::to_string(f.scene) +
               ": " + milliseconds(f.total()) + " ms, mostly " + framePhaseName(phase) + " (" +
               milliseconds(f.seconds[static_cast<size_t>(phase)]) + " ms)\n";
    }
    return out;
}

}  // namespace nm
