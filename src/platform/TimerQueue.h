#pragma once

#include <cstddef>
#include <cstdint>
#include <queue>
#include <vector>

namespace nm {

// A min-heap of due times: a frame looks only at what is due, so waiting entries cost nothing.
// Entries pushed while draining wait for the next drain, so a timer started inside a timer
// callback first fires next frame.
class TimerQueue {
  public:
    struct Entry {
        double due;
        uint64_t order;
        uint64_t id;
        uint32_t seq;
    };

    void push(double due, uint64_t id, uint32_t seq);

    template <class Fn>
    void drain(double now, Fn&& fire) {
        draining_ = true;
        while (!heap_.empty() && heap_.top().due <= now + kEpsilon) {
            Entry e = heap_.top();
            heap_.pop();
            fire(e);
        }
        draining_ = false;
        for (const Entry& e : pending_) heap_.push(e);
        pending_.clear();
    }

    size_t size() const { return heap_.size() + pending_.size(); }
    void clear();

  private:
    // Sums of 1/60 s frames drift by far less than this; without it 6 s would wait an extra frame.
    static constexpr double kEpsilon = 1e-6;

    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    std::priority_queue<Entry, std::vector<Entry>, Later> heap_;
    std::vector<Entry> pending_;
    uint64_t order_ = 0;
    bool draining_ = false;
};

}  // namespace nm
