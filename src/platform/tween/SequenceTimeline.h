#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenBody.h"

namespace nm {

class TweenCore;

// The body of a sequence: tweens and callbacks placed at times on one timeline. Moving the
// playhead forward runs, in the order they were added, every part it reaches or passes: a
// tween starts (reading its start values) when the playhead first reaches it and completes
// when the playhead passes its end; a callback runs when the playhead passes its time.
// Moving back (a yoyo loop) rewinds the tweens it crosses, latest first, and runs no callbacks;
// a restarting loop puts every part back to its start before the playhead runs again.
class SequenceTimeline : public TweenBody {
  public:
    explicit SequenceTimeline(const TweenCore& owner) : owner_(owner) {}

    void insert(double at, std::shared_ptr<TweenCore> tween);
    void insertCallback(double at, std::function<void()> callback);
    void extendTo(double time) { duration_ = std::max(duration_, time); }

    double duration() const { return duration_; }
    // Where the last tween or interval added starts (joins go there).
    double lastStart() const { return lastStart_; }
    void setLastStart(double at) { lastStart_ = at; }

    void render(double progress) override;
    void restart() override;

  private:
    struct Part {
        double at = 0.0;
        double length = 0.0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool done = false;
    };

    void play(Part& part, double head, bool forward);

    const TweenCore& owner_;
    std::vector<Part> parts_;
    double duration_ = 0.0;
    double lastStart_ = 0.0;
    // Where the playhead was last shown; below zero before the first showing.
    double head_ = -1.0;
};

}  // namespace nm
