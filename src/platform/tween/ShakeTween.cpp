/*
 * Moves a value through a list of random offsets that the constructor works out in full, so
 * rendering only interpolates and the same seed and settings repeat the same path. begin must
 * store the start before render adds offsets to it. The last offset is zero, which brings the
 * value back.
 */
#include "platform/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace nm {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

float length(Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Normally distributed components favour no direction; a near-zero vector is drawn again, as its
// length is too small to divide by.
Vec3 randomUnit(std::mt19937& rng) {
    std::normal_distribution<float> normal;
    for (;;) {
        const Vec3 v{normal(rng), normal(rng), normal(rng)};
        const float n = length(v);
        if (n > 1e-4f) return v * (1.0f / n);
    }
}

// A direction that turns away from `back` by up to `randomness` degrees.
Vec3 turnedFrom(Vec3 back, float randomness, std::mt19937& rng) {
    Vec3 side = randomUnit(rng);
    // Removes the part of side along back, which must be a unit vector, so that the cos and sin
    // mix below has unit length too.
    side = side - back * dot(side, back);
    const float n = length(side);
    if (n < 1e-4f) return back;
    side = side * (1.0f / n);
    std::uniform_real_distribution<float> turn(0.0f, randomness * kDegrees);
    const float angle = turn(rng);
    return back * std::cos(angle) + side * std::sin(angle);
}

}  // namespace

ShakeTween::ShakeTween(std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                       double duration, Vec3 strength, const ShakeOptions& options, uint32_t seed,
                       bool planar)
    : get_(std::move(get)), set_(std::move(set)) {
    // At least two swings: one out and one back to zero.
    const int swings = std::max(2, static_cast<int>(options.vibrato * duration));
    const float randomness = std::clamp(options.randomness, 0.0f, 180.0f);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> spread(-randomness, randomness);
    std::uniform_real_distribution<float> fullTurn(0.0f, 360.0f);

    float angle = fullTurn(rng);
    Vec3 direction = planar ? Vec3{std::cos(angle * kDegrees), std::sin(angle * kDegrees), 0.0f}
                            : randomUnit(rng);
    for (int i = 0; i < swings - 1; ++i) {
        if (i > 0) {
            if (planar) {
                angle = angle - 180.0f + spread(rng);
                direction = {std::cos(angle * kDegrees), std::sin(angle * kDegrees), 0.0f};
            } else {
                direction = turnedFrom(direction * -1.0f, randomness, rng);
            }
        }
        // When fading, vibrato 10 over 0.5 s gives 5 swings, reaching 1, 0.8, 0.6 and 0.4 before
        // the final zero.
        const float reach = options.fadeOut ? 1.0f - static_cast<float>(i) / swings : 1.0f;
        points_.push_back({direction.x * strength.x * reach, direction.y * strength.y * reach,
                           direction.z * strength.z * reach});
    }
    points_.push_back({});
}

void ShakeTween::begin() {
    start_ = get_();
}

void ShakeTween::render(double progress) {
    const double p = std::clamp(progress, 0.0, 1.0) * static_cast<double>(points_.size());
    // At progress 1 with 5 points p is 5, so the index is held at 4 and the blend factor becomes
    // 1, landing on the zero offset.
    const size_t index = std::min(static_cast<size_t>(p), points_.size() - 1);
    const Vec3 from = index == 0 ? Vec3{} : points_[index - 1];
    const Vec3 offset = lerp(from, points_[index], static_cast<float>(p - index));
    set_(start_ + offset);
}

}  // namespace nm
