#pragma once

namespace nm {

// What a tween changes. The scheduling (delay, loops, easing, clocks, completion) lives in
// TweenCore; a body only reads its start and shows a given point of one loop.
class TweenBody {
  public:
    virtual ~TweenBody() = default;
    // Reads the start from the target, once: at the tween's first update after its delay, so
    // a tween started behind another one in the same frame starts where that one left off.
    virtual void begin() {}
    // Shows the eased progress of the current loop; overshooting eases leave 0..1.
    virtual void render(double progress) = 0;
    // A restarting loop begins again.
    virtual void restart() {}
};

}  // namespace nm
