/*
 * Copies each touch out of Box2D into plain records while the step runs. Both callbacks share one
 * routine, which sorts touches into triggers and collisions and keeps collider ids instead of
 * pointers, so a collider that is gone by delivery time is simply not found.
 */
#include "platform/physics/ContactRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace nm {

void ContactRecorder::BeginContact(b2Contact* contact) {
    record(contact, true);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    record(contact, false);
}

void ContactRecorder::record(b2Contact* contact, bool begin) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    const bool trigger = a->IsSensor() || b->IsSensor();
    // Solid bodies only report their first touch.
    if (!trigger && !begin) return;

    ContactRecord r{};
    r.kind = trigger ? (begin ? ContactKind::TriggerEnter : ContactKind::TriggerExit)
                     : ContactKind::CollisionEnter;
    r.colliderA = static_cast<uint32_t>(a->GetUserData().pointer);
    r.colliderB = static_cast<uint32_t>(b->GetUserData().pointer);
    b2Body* bodyA = a->GetBody();
    b2Body* bodyB = b->GetBody();
    // Sensor contacts have no manifold points, so a trigger's record keeps this position.
    r.point = bodyB->GetPosition();
    if (!trigger && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        r.point = manifold.points[0];
        if (contact->GetManifold()->pointCount > 1) {
            // Two boxes meeting along an edge touch at two points; (1, 0) and (3, 0) are reported
            // as (2, 0).
            r.point = 0.5f * (manifold.points[0] + manifold.points[1]);
        }
    }
    // Before the solver runs, so a collision reports the speeds the bodies met with.
    r.velocityA = bodyA->GetLinearVelocityFromWorldPoint(r.point);
    r.velocityB = bodyB->GetLinearVelocityFromWorldPoint(r.point);
    records_.push_back(r);
}

}  // namespace nm
