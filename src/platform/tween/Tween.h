#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"

namespace nm {

class GameObject;

// A handle to a running tween. Copies share the tween; every call on a handle whose tween has
// finished, was killed or never existed is harmless and does nothing. Delay and loops apply
// only before the tween first moves; ease, clock and completion at any time.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    // Playing, waiting for its delay, or part of a sequence that is.
    bool isActive() const;
    // Stops it where it stands; its completion does not run.
    void kill();
    // Jumps to the end (the end of the current loop for endless loops) and runs the completion.
    void complete();

    Tween& onComplete(std::function<void()> callback);
    Tween& setDelay(double seconds);
    Tween& setEase(Ease ease);
    // `loops` below 0 loops forever (counted as once inside a sequence).
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // Real time keeps running while the game is paused (time scale 0); game time is the default.
    Tween& setUpdate(bool realTime);
    // Also dies with this object (a delayed call or a setter that touches it).
    Tween& setLink(const GameObject& object);

    // Seconds of one loop; 0 for an empty handle.
    double duration() const;

  protected:
    friend class Sequence;
    std::shared_ptr<TweenCore> lock() const { return core_.lock(); }

    std::weak_ptr<TweenCore> core_;
};

}  // namespace nm
