#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenBody.h"

namespace nm {

class GameObject;

enum class LoopType { Restart, Yoyo };

// The state of one tween: its timing, loops, easing, clock and completion, around the body that
// changes its target. Owned by the TweenRunner (or by the sequence it was put in); reached by
// game code only through Tween handles.
class TweenCore {
  public:
    TweenCore(std::unique_ptr<TweenBody> body, double duration, Ease ease);

    TweenBody& body() { return *body_; }
    // For bodies that need their core (a sequence's timeline); before the first update only.
    void setBody(std::unique_ptr<TweenBody> body) { body_ = std::move(body); }

    double duration;  // of one loop
    double delay = 0.0;
    int loops = 1;  // negative: forever
    LoopType loopType = LoopType::Restart;
    Ease ease;
    bool realTime = false;
    std::function<void()> onComplete;
    // Objects whose destruction kills the tween.
    std::vector<const GameObject*> targets;

    bool alive() const { return alive_; }
    bool begun() const { return begun_; }
    bool nested() const { return nested_; }
    // Alive, and so is every sequence it is part of.
    bool isActive() const;
    bool linkedTo(const GameObject& object) const;
    double fullDuration() const;

    // A top-level tween moves on by `dt` seconds of its clock and finishes at its end.
    void advance(double dt);
    // Shows the point `time` seconds after the start (after the delay, loops included).
    void goTo(double time);
    // Jumps to the end and finishes; a tween in a sequence goes with its sequence instead.
    void complete();
    // Stops where it stands, without its completion.
    void kill() { alive_ = false; }
    // Back to the first loop for a sequence that starts over; start values are kept.
    void rewind();
    // Runs the completion callback, at most once.
    void fireComplete();
    void nestIn(const std::shared_ptr<TweenCore>& sequence);
    TweenCore* parent() const { return parent_.lock().get(); }

  private:
    void finish();

    std::unique_ptr<TweenBody> body_;
    std::weak_ptr<TweenCore> parent_;
    double delayElapsed_ = 0.0;
    double position_ = 0.0;
    long long renderedLoop_ = 0;
    bool alive_ = true;
    bool begun_ = false;
    bool nested_ = false;
};

}  // namespace nm
