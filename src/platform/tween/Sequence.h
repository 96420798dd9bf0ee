#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace nm {

class SequenceTimeline;

// A handle to a sequence: tweens and callbacks on one timeline, played as one tween. Parts
// are added before the sequence first updates (the frame after it is made); a tween put in a
// sequence belongs to it from then on: its own delay becomes a gap before it, its clock is the
// sequence's, and killing the sequence, or the death of any part's target, ends every part.
// Adding a tween that has started, is dead or already belongs to a sequence is refused with a
// warning, as is adding to a sequence that has started or is part of another.
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<TweenCore> core) : Tween(std::move(core)) {}

    // After everything added so far.
    Sequence& append(const Tween& tween);
    // At the start of the last tween or interval added.
    Sequence& join(const Tween& tween);
    // At a time from the sequence's start.
    Sequence& insert(double at, const Tween& tween);
    Sequence& appendInterval(double seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& insertCallback(double at, std::function<void()> callback);

  private:
    // The sequence's core and timeline when parts may still be added; null (after a warning)
    // otherwise.
    std::shared_ptr<TweenCore> open() const;
    static SequenceTimeline& timeline(TweenCore& core);
    void place(double at, const Tween& tween, bool updateLastStart);
};

}  // namespace nm
