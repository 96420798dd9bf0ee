/*
 * Turns an image's fill settings into a polygon in the unit square. Straight fills become a box
 * cut at the fill amount; radial ones go through radial(), which gathers the start, the end and
 * the square's corners passed between them, then projects those angles onto the square's edge with
 * boundary(). Angles are in degrees, counter-clockwise from the positive x axis.
 */
#include "platform/sdl/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nm {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

FillShape box(float x0, float y0, float x1, float y1) {
    return {false, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

// Where a ray from `c` (inside or on the unit square) at `angle` degrees leaves the square.
Vec2 boundary(Vec2 c, float angle) {
    const float dx = std::cos(angle * kDegrees);
    const float dy = std::sin(angle * kDegrees);
    // The ray leaves at the nearest of the sides it heads for. Components within 1e-6 of zero are
    // skipped, so a ray along a side, whose cosine or sine float rounding leaves just off zero,
    // divides by nothing tiny.
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1.0f - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1.0f - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

float wrap360(float degrees) {
    const float w = std::fmod(degrees, 360.0f);
    return w < 0.0f ? w + 360.0f : w;
}

FillShape radial(Vec2 centre, float startClockwise, float range, bool clockwise, float amount) {
    // Counter-clockwise fills start where clockwise ones end, and run the other way.
    const float start = clockwise ? startClockwise : startClockwise - range;
    const float sign = clockwise ? -1.0f : 1.0f;
    const float sweep = range * amount;
    std::vector<float> steps{0.0f, sweep};
    for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        const Vec2 d = corner - centre;
        // A corner that is the centre itself, as in a 90 degree fill, has no direction.
        if (std::abs(d.x) < 1e-6f && std::abs(d.y) < 1e-6f) continue;
        const float angle = std::atan2(d.y, d.x) / kDegrees;
        // How far into the sweep the corner lies. For a clockwise full circle from the bottom,
        // start is -90 and corner (0,0) lies at -135, so s is 45; at half fill the sweep is 180
        // and the corner is kept.
        const float s = wrap360(sign * (angle - start));
        if (s > 0.0f && s < sweep) steps.push_back(s);
    }
    std::sort(steps.begin(), steps.end());
    FillShape shape{true, {centre}};
    for (float s : steps) shape.points.push_back(boundary(centre, start + sign * s));
    return shape;
}

}  // namespace

FillShape FillGeometry::shape(const Image& image) {
    return shape(image.type, image.fillMethod, image.fillOrigin, image.fillClockwise,
                 image.fillAmount());
}

FillShape FillGeometry::shape(ImageType type, FillMethod method, int origin, bool clockwise,
                              float amount) {
    if (type != ImageType::Filled) return box(0, 0, 1, 1);
    const float a = std::clamp(amount, 0.0f, 1.0f);
    if (a <= 0.0f) return {};
    // Folds any origin into 0 to 3: `%` keeps the sign in C++, so -1 becomes 3.
    const int o = ((origin % 4) + 4) % 4;
    switch (method) {
        case FillMethod::Horizontal:
            return o % 2 == 0 ? box(0, 0, a, 1) : box(1 - a, 0, 1, 1);
        case FillMethod::Vertical:
            return o % 2 == 0 ? box(0, 0, 1, a) : box(0, 1 - a, 1, 1);
        case FillMethod::Radial90: {
            const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            return radial(corners[o], 90.0f - 90.0f * o, 90.0f, clockwise, a);
        }
        case FillMethod::Radial180: {
            const Vec2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            return radial(edges[o], 180.0f - 90.0f * o, 180.0f, clockwise, a);
        }
        case FillMethod::Radial360:
            return radial({0.5f, 0.5f}, -90.0f - 90.0f * o, 360.0f, clockwise, a);
    }
    return box(0, 0, 1, 1);
}

}  // namespace nm
