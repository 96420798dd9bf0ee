#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace nm {

class PhysicsWorld;
struct PhysicsBody;

// Makes its object a moving body of the physics world. Velocities are in m/s on the road plane
// (x sideways, z forward; y is ignored). Changes take effect at the next physics step; what the
// getters return is the state after the last one plus what game code has set since.
class Rigidbody : public Component {
  public:
    // A kinematic body is frozen in place: it stops, pushes without being pushed, and gets its
    // velocity back when released.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 velocity);

    float mass() const { return mass_; }
    void setMass(float kilograms);
    // Linear damping per second.
    float drag() const { return drag_; }
    void setDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;

    PhysicsBody* body_ = nullptr;
    Vec3 velocity_;
    Vec3 frozenVelocity_;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    bool kinematic_ = false;
    bool freezeRotation_ = false;
    bool typeDirty_ = false;
    bool settingsDirty_ = true;
    bool velocityDirty_ = false;
};

}  // namespace nm
