/*
 * Small value types and arithmetic for game code: integer sums that stop at the limits, vectors,
 * colours and linear blends.
 */
#pragma once

#include <algorithm>
#include <climits>

namespace nm {

// a + b, stopping at the ends of int instead of overflowing: stored counts and balances may
// already sit at an end.
inline int saturatingAdd(int a, int b) {
    // Widened before adding, so the sum itself cannot overflow: INT_MAX + 1 becomes 2147483648 and
    // is clamped back to 2147483647.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}
// Not written as adding -b, because negating INT_MIN overflows an int.
inline int saturatingSub(int a, int b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) - b, INT_MIN, INT_MAX));
}

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    // Exact comparison without a tolerance, so results of different calculations may differ in the
    // last bit.
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
};

// Starts as opaque white, unlike the vectors, which start at zero.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(Color a, Color b) = default;
};

// `t` is not clamped: from 10 to 20, 0.5 gives 15 and 1.5 gives 25.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}

}  // namespace nm
