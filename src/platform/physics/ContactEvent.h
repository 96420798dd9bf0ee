#pragma once

#include "platform/Math.h"

namespace nm {

class BoxCollider;
class GameObject;

// What a collider's listener learns about a touch. Velocities lie in the road plane (y is 0).
struct ContactEvent {
    GameObject* other = nullptr;
    BoxCollider* otherCollider = nullptr;
    // The other body's velocity as seen from this one, in m/s.
    Vec3 relativeVelocity;
    float relativeSpeed = 0.0f;
    // Where the bodies touch; the other body's centre for triggers.
    Vec3 point;
};

}  // namespace nm
