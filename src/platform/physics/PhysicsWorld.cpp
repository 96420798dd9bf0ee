/*
 * Mirrors game objects into a Box2D world and back. Components attach when enabled and share one
 * record per object; later changes to them just raise flags. A step walks the records to build,
 * update or remove bodies, runs the solver, copies the motion of dynamic bodies to their objects
 * and last passes the recorded contacts to listeners. In that order listeners see the new
 * positions, and what they change on a collider or rigid body waits for the next step.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <unordered_map>
#include <vector>

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/LayerFilter.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RoadPlane.h"

// Sections: state; attaching components; the step (take in changes, step, write back, deliver).

namespace nm {

using roadplane::angleToYaw;
using roadplane::fromBox2d;
using roadplane::toBox2d;
using roadplane::yawToAngle;

struct PhysicsWorld::Impl {
    // The filter refers to the collider map itself, so later attaches and detaches show up in it
    // at once. Box2D keeps plain pointers to the recorder and the filter, so this struct must stay
    // at one address.
    Impl() : filter(colliders) {
        world.SetContactListener(&recorder);
        world.SetContactFilter(&filter);
        // Nothing sleeps: a parked car inside a trigger must still be seen by it.
        world.SetAllowSleeping(false);
    }

    b2World world{b2Vec2(0.0f, 0.0f)};
    std::unordered_map<uint32_t, BoxCollider*> colliders;
    ContactRecorder recorder;
    LayerFilter filter;
    // In the order objects joined, which is the order every step walks them in.
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::unordered_map<const GameObject*, PhysicsBody*> byObject;
    uint32_t nextColliderId = 1;
    // A member, so that its storage is reused from step to step.
    std::vector<ContactRecord> delivering;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    impl_->filter.setCollide(layerA, layerB, collide);
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    return impl_->filter.collide(layerA, layerB);
}

size_t PhysicsWorld::bodyCount() const {
    return static_cast<size_t>(impl_->world.GetBodyCount());
}

PhysicsBody& PhysicsWorld::bodyFor(GameObject& object) {
    auto it = impl_->byObject.find(&object);
    if (it != impl_->byObject.end()) return *it->second;
    auto owned = std::make_unique<PhysicsBody>();
    owned->object = &object;
    PhysicsBody& body = *owned;
    // The record sits on the heap, so the pointers that components and the map hold to it survive
    // the vector growing.
    impl_->bodies.push_back(std::move(owned));
    impl_->byObject.emplace(&object, &body);
    return body;
}

void PhysicsWorld::attach(Rigidbody& rigidbody) {
    PhysicsBody& body = bodyFor(rigidbody.gameObject());
    // The refused component keeps a null body_, which makes its later detach do nothing.
    if (body.rigidbody && body.rigidbody != &rigidbody) {
        Debug::warning("Second Rigidbody on " + rigidbody.gameObject().name() + " ignored");
        return;
    }
    body.rigidbody = &rigidbody;
    body.rebuild = true;
    rigidbody.body_ = &body;
    rigidbody.settingsDirty_ = true;
}

void PhysicsWorld::detach(Rigidbody& rigidbody) {
    if (!rigidbody.body_) return;
    rigidbody.body_->rigidbody = nullptr;
    // If colliders remain, the rebuild turns the object into a static body; if none do, the next
    // step removes the record.
    rigidbody.body_->rebuild = true;
    rigidbody.body_ = nullptr;
}

void PhysicsWorld::attach(BoxCollider& collider) {
    PhysicsBody& body = bodyFor(collider.gameObject());
    // A collider gets a new id each time it attaches, so a contact recorded before it was disabled
    // does not reach it after it is enabled again.
    collider.id_ = impl_->nextColliderId++;
    impl_->colliders.emplace(collider.id_, &collider);
    body.colliders.push_back(&collider);
    body.rebuild = true;
    collider.body_ = &body;
}

void PhysicsWorld::detach(BoxCollider& collider) {
    if (!collider.body_) return;
    impl_->colliders.erase(collider.id_);
    std::erase(collider.body_->colliders, &collider);
    collider.body_->rebuild = true;
    collider.body_ = nullptr;
    collider.id_ = 0;
}

void PhysicsWorld::step(double seconds) {
    applyPending();
    impl_->world.Step(static_cast<float>(seconds), velocityIterations, positionIterations);
    readBack();
    deliverContacts();
}

void PhysicsWorld::applyPending() {
    bool erased = false;
    for (auto& owned : impl_->bodies) {
        PhysicsBody& body = *owned;
        // Emptied records wait until here, so a component that is disabled and enabled again
        // between two steps finds its old record.
        if (body.empty()) {
            if (body.body) impl_->world.DestroyBody(body.body);
            body.body = nullptr;
            // The object's address serves as a key here; nothing is read through it.
            impl_->byObject.erase(body.object);
            erased = true;
            continue;
        }
        if (body.rebuild) {
            build(body);
        } else {
            pushTransform(body);
        }
        if (body.rigidbody) pushRigidbody(body);
    }
    // Removal waits until the walk is over, since erasing inside the loop would invalidate its
    // iterators.
    if (erased) std::erase_if(impl_->bodies, [](auto& owned) { return owned->empty(); });
}

void PhysicsWorld::build(PhysicsBody& body) {
    // Destroying a body ends its live contacts, and the recorder hears of it: a body rebuilt while
    // it stays inside a trigger is reported as leaving and then entering again.
    if (body.body) impl_->world.DestroyBody(body.body);
    Rigidbody* rb = body.rigidbody;
    const Vec3 position = body.object->position();
    const float yaw = body.object->transform().localEulerAngles.y;

    b2BodyDef def;
    def.type = !rb ? b2_staticBody : rb->kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    def.position = toBox2d(position);
    def.angle = yawToAngle(yaw);
    def.allowSleep = false;
    if (rb) {
        def.fixedRotation = rb->freezeRotation_;
        def.linearDamping = rb->drag_;
        if (!rb->kinematic_) def.linearVelocity = toBox2d(rb->velocity_);
        // The definition already carries type and velocity, so their flags are cleared. It has no
        // field for mass, so the settings stay dirty for pushRigidbody, which applyPending calls
        // straight after this.
        rb->typeDirty_ = false;
        rb->velocityDirty_ = false;
        rb->settingsDirty_ = true;
    }
    body.body = impl_->world.CreateBody(&def);
    for (BoxCollider* collider : body.colliders) {
        b2PolygonShape shape;
        // SetAsBox takes half extents: a box 2 wide and 4 long passes 1 and 2.
        shape.SetAsBox(collider->size_.x * 0.5f, collider->size_.z * 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        // Triggers weigh nothing; the solid boxes share the body's mass by area.
        fixture.density = collider->trigger_ ? 0.0f : 1.0f;
        fixture.friction = collider->friction_;
        fixture.restitution = collider->bounciness_;
        fixture.isSensor = collider->trigger_;
        fixture.userData.pointer = collider->id_;
        body.body->CreateFixture(&fixture);
    }
    body.syncedPosition = position;
    body.syncedYaw = yaw;
    body.rebuild = false;
}

void PhysicsWorld::pushRigidbody(PhysicsBody& body) {
    Rigidbody& rb = *body.rigidbody;
    b2Body& b = *body.body;
    if (rb.typeDirty_) {
        b.SetType(rb.kinematic_ ? b2_kinematicBody : b2_dynamicBody);
        rb.typeDirty_ = false;
        rb.settingsDirty_ = true;  // a type change resets the mass
    }
    if (rb.settingsDirty_) {
        // Damping and rotation come before the mass, because changing the fixed rotation makes
        // Box2D work the mass out again from the fixtures.
        b.SetLinearDamping(rb.drag_);
        b.SetFixedRotation(rb.freezeRotation_);
        b2MassData mass;
        b.GetMassData(&mass);
        // Inertia scales along with the mass. A solid 2 by 4 box at density 1 weighs 8; asked to
        // weigh 1200, its inertia is multiplied by 150. The zero case avoids a division when
        // nothing solid gives the body a mass.
        const float scale = mass.mass > 0.0f ? rb.mass_ / mass.mass : 0.0f;
        mass.mass = rb.mass_;
        mass.I *= scale;
        b.SetMassData(&mass);
        rb.settingsDirty_ = false;
    }
    if (rb.kinematic_) {
        // A kinematic body would otherwise coast on with the speed it had when it was frozen.
        b.SetLinearVelocity(b2Vec2_zero);
        b.SetAngularVelocity(0.0f);
    } else {
        if (rb.velocityDirty_) b.SetLinearVelocity(toBox2d(rb.velocity_));
    }
    rb.velocityDirty_ = false;
}

void PhysicsWorld::pushTransform(PhysicsBody& body) {
    const Vec3 position = body.object->position();
    const float yaw = body.object->transform().localEulerAngles.y;
    // The comparison is exact and leaves out height, so raising or lowering an object does not
    // disturb its body.
    if (position.x == body.syncedPosition.x && position.z == body.syncedPosition.z &&
        yaw == body.syncedYaw) {
        return;
    }
    // Game code moved the object: the body jumps there.
    body.body->SetTransform(toBox2d(position), yawToAngle(yaw));
    body.syncedPosition = position;
    body.syncedYaw = yaw;
}

void PhysicsWorld::readBack() {
    for (auto& owned : impl_->bodies) {
        PhysicsBody& body = *owned;
        Rigidbody* rb = body.rigidbody;
        // Static and kinematic bodies are placed by game code, so nothing is copied back for them.
        if (!body.body || !rb || rb->kinematic_) continue;
        GameObject& object = *body.object;
        const Vec3 parent = object.parent() ? object.parent()->position() : Vec3{};
        const b2Vec2 p = body.body->GetPosition();
        Transform& t = object.transform();
        // Height is left alone. With the parent at x 10 and the body at x 12, the local x becomes
        // 2.
        t.localPosition.x = p.x - parent.x;
        t.localPosition.z = p.y - parent.z;
        if (!rb->freezeRotation_) t.localEulerAngles.y = angleToYaw(body.body->GetAngle());
        // Taken from the object and not from p, because pushTransform compares exactly and a
        // rounding difference would pass for a move by game code.
        body.syncedPosition = object.position();
        body.syncedYaw = t.localEulerAngles.y;
        rb->velocity_ = fromBox2d(body.body->GetLinearVelocity());
    }
}

void PhysicsWorld::deliverContacts() {
    auto& records = impl_->recorder.records();
    if (records.empty()) return;
    // The swap empties the recorder before any listener runs, so the list being walked is not the
    // one Box2D writes to.
    impl_->delivering.swap(records);
    // Looked up afresh for each delivery, since an earlier listener may have disabled or destroyed
    // either collider; its remaining contacts are then dropped.
    auto lookup = [this](uint32_t id) -> BoxCollider* {
        auto it = impl_->colliders.find(id);
        if (it == impl_->colliders.end() || it->second->gameObject().isDestroyed()) return nullptr;
        return it->second;
    };
    auto deliver = [&](const ContactRecord& r, bool toA) {
        BoxCollider* self = lookup(toA ? r.colliderA : r.colliderB);
        BoxCollider* other = lookup(toA ? r.colliderB : r.colliderA);
        if (!self || !other) return;
        ContactEvent e;
        e.other = &other->gameObject();
        e.otherCollider = other;
        // Each side sees the other's motion relative to its own. With A at 10 m/s forward and B at
        // 4, A is told -6 and B +6, both with speed 6.
        const b2Vec2 rel = toA ? r.velocityB - r.velocityA : r.velocityA - r.velocityB;
        e.relativeVelocity = fromBox2d(rel);
        e.relativeSpeed = rel.Length();
        e.point = fromBox2d(r.point);
        switch (r.kind) {
            case ContactKind::TriggerEnter:
                self->triggerEnter.emit(e);
                break;
            case ContactKind::TriggerExit:
                self->triggerExit.emit(e);
                break;
            case ContactKind::CollisionEnter:
                self->collisionEnter.emit(e);
                break;
        }
    };
    for (const ContactRecord& r : impl_->delivering) {
        deliver(r, true);
        deliver(r, false);
    }
    impl_->delivering.clear();
}

}  // namespace nm
