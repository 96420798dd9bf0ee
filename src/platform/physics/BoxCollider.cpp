/*
 * Holds a box's settings and marks its physics body for a rebuild on each accepted change, so the
 * new values reach Box2D at the next step.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace nm {

void BoxCollider::setSize(Vec3 size) {
    // The negated comparisons refuse NaN as well as zero and negative sizes.
    if (!(size.x > 0.0f) || !(size.z > 0.0f)) return;
    size_ = size;
    changed();
}

void BoxCollider::setTrigger(bool trigger) {
    trigger_ = trigger;
    changed();
}

void BoxCollider::setFriction(float friction) {
    if (!(friction >= 0.0f)) return;
    friction_ = friction;
    changed();
}

void BoxCollider::setBounciness(float bounciness) {
    if (!(bounciness >= 0.0f)) return;
    bounciness_ = bounciness;
    changed();
}

void BoxCollider::changed() {
    // Without a body there is nothing to rebuild; attaching later reads the current settings.
    if (body_) body_->rebuild = true;
}

void BoxCollider::onEnable() {
    engine().physics().attach(*this);
}

void BoxCollider::onDisable() {
    engine().physics().detach(*this);
}

}  // namespace nm
