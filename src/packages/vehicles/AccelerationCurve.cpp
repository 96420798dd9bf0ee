/*
 * Sorts the keys once at construction, so that each evaluation can find its segment by binary
 * search.
 */
#include "packages/vehicles/AccelerationCurve.h"

#include <algorithm>

namespace nm {

AccelerationCurve::AccelerationCurve(std::vector<Vec2> keys) : keys_(std::move(keys)) {
    std::sort(keys_.begin(), keys_.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
}

AccelerationCurve AccelerationCurve::standard() {
    return AccelerationCurve({{0.0f, 8.0f}, {0.5f, 5.5f}, {0.8f, 3.0f}, {1.0f, 1.2f}});
}

float AccelerationCurve::evaluate(float speedFraction) const {
    if (keys_.empty()) return 0.0f;
    if (speedFraction <= keys_.front().x) return keys_.front().y;
    if (speedFraction >= keys_.back().x) return keys_.back().y;
    // The returns above guarantee a key on both sides. The next key lies strictly beyond the
    // fraction, so duplicate keys cannot cause a division by zero. On the standard curve 0.65 is
    // halfway from 5.5 to 3.0, giving 4.25.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), speedFraction,
                                 [](float x, Vec2 key) { return x < key.x; });
    const Vec2 b = *next;
    const Vec2 a = *(next - 1);
    return lerp(a.y, b.y, (speedFraction - a.x) / (b.x - a.x));
}

}  // namespace nm
