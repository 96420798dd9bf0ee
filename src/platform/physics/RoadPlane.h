#pragma once

#include <box2d/b2_math.h>

#include <cmath>

#include "platform/Math.h"

namespace nm::roadplane {

// The world is simulated from above: world x/z is Box2D x/y and height is left to the transform.
// A yaw turns +z toward +x (clockwise seen from above); Box2D angles turn counter-clockwise.

inline b2Vec2 toBox2d(Vec3 v) {
    return {v.x, v.z};
}
inline Vec3 fromBox2d(b2Vec2 v, float height = 0.0f) {
    return {v.x, height, v.y};
}
inline float yawToAngle(float yawDegrees) {
    return -yawDegrees * 0.017453292519943295f;
}
inline float angleToYaw(float angle) {
    float yaw = std::fmod(-angle * 57.29577951308232f, 360.0f);
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}

}  // namespace nm::roadplane
