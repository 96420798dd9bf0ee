#pragma once

#include <vector>

#include "platform/Math.h"

class b2Body;

namespace nm {

class BoxCollider;
class GameObject;
class Rigidbody;

// The physics world's record of one object: its rigid body (none for a static collider), its
// colliders and the Box2D body built from them.
struct PhysicsBody {
    GameObject* object = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<BoxCollider*> colliders;
    b2Body* body = nullptr;
    bool rebuild = true;
    // Where the world last put the object; a transform that differs was moved by game code.
    Vec3 syncedPosition;
    float syncedYaw = 0.0f;

    bool empty() const { return rigidbody == nullptr && colliders.empty(); }
};

}  // namespace nm
