#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/physics/ContactEvent.h"

namespace nm {

struct PhysicsBody;

// A box on the road plane: x is its width, z its length, y is ignored. On an object without a
// Rigidbody it is a fixed part of the world (a wall, a checkpoint). A trigger reports what enters
// and leaves it and stops nothing. Listeners run after the physics step, never inside Box2D, and
// belong to components of the same scene (unsubscribe them when their owner goes).
class BoxCollider : public Component {
  public:
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    Event<const ContactEvent&> triggerEnter;
    Event<const ContactEvent&> triggerExit;
    Event<const ContactEvent&> collisionEnter;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    void changed();

    PhysicsBody* body_ = nullptr;
    uint32_t id_ = 0;
    Vec3 size_{1.0f, 1.0f, 1.0f};
    bool trigger_ = false;
    float friction_ = 0.2f;
    float bounciness_ = 0.1f;
};

}  // namespace nm
