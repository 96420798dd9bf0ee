/*
 * Turns a camera into a focal length, a horizon line and a sideways shift once, in the
 * constructor, so that project needs only one division per point.
 */
#include "platform/sdl/RoadProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nm {
namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

}  // namespace

RoadProjection::RoadProjection(const WorldCamera& camera, Vec2 screen)
    : camera_(camera), screen_(screen) {
    const float fov = std::clamp(camera.fieldOfView, 5.0f, 150.0f);
    // A 90 degree field of view on a 720 pixel high screen gives 360 / tan(45) = 360 pixels. The
    // clamps keep each tangent finite.
    focal_ = screen.y * 0.5f / std::tan(fov * 0.5f * kRadians);
    const float pitch = std::clamp(camera.pitch, -60.0f, 60.0f);
    horizonY_ = screen.y * 0.5f - focal_ * std::tan(pitch * kRadians);
    const float yaw = std::clamp(camera.yaw, -70.0f, 70.0f);
    yawShift_ = -focal_ * std::tan(yaw * kRadians);
}

std::optional<RoadProjection::Point> RoadProjection::project(float x, float y, float z,
                                                             float bend) const {
    const float depth = z - camera_.position.z;
    // The floor of 0.01 keeps the division below from meeting a zero or negative depth.
    if (depth < std::max(camera_.nearClip, 0.01f) || depth > camera_.farClip) return std::nullopt;
    const float scale = focal_ / depth;
    // With focal 360 and depth 10 the scale is 36, so a point 2 below the camera lands 72 pixels
    // under the horizon.
    return Point{screen_.x * 0.5f + yawShift_ + (x + bend - camera_.position.x) * scale,
                 horizonY_ + (camera_.position.y - y) * scale, scale, depth};
}

}  // namespace nm
