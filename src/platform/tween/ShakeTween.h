#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/tween/TweenBody.h"

namespace nm {

struct ShakeOptions {
    // Swings per second.
    int vibrato = 10;
    // 0 swings back along the same line; up to 180 degrees turns each swing at random.
    float randomness = 90.0f;
    // Swings shrink to nothing by the end.
    bool fadeOut = true;
    // Fixes the swings (tests); unset draws a seed from the tween runner.
    std::optional<uint32_t> seed;
};

// Shakes a value around its start along a precomputed path of swings and returns it to the
// start at the end. A planar shake swings in x and y only (anchored positions).
class ShakeTween : public TweenBody {
  public:
    ShakeTween(std::function<Vec3()> get, std::function<void(const Vec3&)> set, double duration,
               Vec3 strength, const ShakeOptions& options, uint32_t seed, bool planar);

    void begin() override;
    void render(double progress) override;

  private:
    std::function<Vec3()> get_;
    std::function<void(const Vec3&)> set_;
    Vec3 start_;
    // Offsets from the start at the end of each swing; the last is zero.
    std::vector<Vec3> points_;
};

}  // namespace nm
