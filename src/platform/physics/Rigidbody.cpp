/*
 * Keeps what game code asks of a moving body and raises a flag for each kind of change, which the
 * physics world reads and clears at its next step.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace nm {

void Rigidbody::setKinematic(bool kinematic) {
    // Without this check, freezing twice would replace the kept velocity with the zero left by the
    // first freeze.
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    typeDirty_ = true;
    if (kinematic) {
        frozenVelocity_ = velocity_;
        velocity_ = {};
    } else {
        velocity_ = frozenVelocity_;
        frozenVelocity_ = {};
        // The flag makes the next step hand the restored velocity to Box2D; typeDirty_ alone
        // changes just the body type.
        velocityDirty_ = true;
    }
}

void Rigidbody::setVelocity(Vec3 velocity) {
    velocity.y = 0.0f;
    if (kinematic_) {
        // Kept for the release.
        frozenVelocity_ = velocity;
        return;
    }
    velocity_ = velocity;
    velocityDirty_ = true;
}

void Rigidbody::setMass(float kilograms) {
    // Refuses NaN too, as the negated comparison in setDrag does.
    if (!(kilograms > 0.0f)) return;
    mass_ = kilograms;
    settingsDirty_ = true;
}

void Rigidbody::setDrag(float drag) {
    if (!(drag >= 0.0f)) return;
    drag_ = drag;
    settingsDirty_ = true;
}

void Rigidbody::setFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) return;
    freezeRotation_ = freeze;
    settingsDirty_ = true;
}

void Rigidbody::onEnable() {
    engine().physics().attach(*this);
}

void Rigidbody::onDisable() {
    engine().physics().detach(*this);
}

}  // namespace nm
