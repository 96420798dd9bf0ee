#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenBody.h"

namespace nm {

class GameObject;

// Runs every tween of one engine, once per frame at the tween phase. Game-time tweens move by
// the scaled frame delta (not at all while the time scale is 0), real-time ones by the real
// delta. Tweens run in the order they were made; one made during the tween phase (in a
// completion callback) first moves next frame. Main thread only.
class TweenRunner {
  public:
    TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Starts a tween; `target`, if given, kills it when destroyed. A negative or non-finite
    // duration counts as 0 (the tween ends at its first update).
    Tween add(std::unique_ptr<TweenBody> body, double duration, Ease ease,
              const GameObject* target);
    // A sequence, empty until parts are added.
    std::shared_ptr<TweenCore> addSequence();

    void step(double gameDelta, double realDelta);

    // Kills, without their completions, the tweens and sequences that touch the object.
    void killTweensOf(const GameObject& object);
    // Kills the tweens linked to no object (delayed calls, value tweens): at a scene load their
    // callbacks may reach components that are about to go.
    void killUnlinked();
    // Tweens playing or waiting, sequences counted once with their parts.
    size_t activeCount() const;

    // Seeds for shakes made without one.
    uint32_t nextSeed() { return seeds_(); }

  private:
    std::shared_ptr<TweenCore> track(std::shared_ptr<TweenCore> core);

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    // Made since the last step began; they join at the next one.
    std::vector<std::shared_ptr<TweenCore>> added_;
    std::mt19937 seeds_;
};

}  // namespace nm
