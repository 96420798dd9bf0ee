#pragma once

#include <vector>

#include "platform/Math.h"

namespace nm {

// How hard a car pulls as it nears its top speed: keys of (fraction of top speed, m/s²), read
// between keys by straight lines and held flat beyond the first and last key.
class AccelerationCurve {
  public:
    AccelerationCurve() = default;
    explicit AccelerationCurve(std::vector<Vec2> keys);

    // Strong off the line, fading to a crawl at the top.
    static AccelerationCurve standard();

    float evaluate(float speedFraction) const;
    const std::vector<Vec2>& keys() const { return keys_; }

  private:
    std::vector<Vec2> keys_;
};

}  // namespace nm
