#pragma once

#include <cstddef>
#include <memory>

namespace nm {

class BoxCollider;
class GameObject;
class Rigidbody;
struct PhysicsBody;

// The Box2D world under the road, stepped once per fixed step. Components only change their own
// state; the world takes those changes in before each step (bodies are made, remade and removed
// there and nowhere else), writes positions and velocities back after it and then hands out the
// contacts Box2D reported, so no game code runs inside Box2D. The same fixed steps with the same
// inputs give the same results.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void step(double seconds);

    // Objects on these layers pass through each other. Takes effect for pairs that meet later.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    size_t bodyCount() const;
    int velocityIterations = 8;
    int positionIterations = 3;

  private:
    friend class Rigidbody;
    friend class BoxCollider;
    struct Impl;

    void attach(Rigidbody& rigidbody);
    void detach(Rigidbody& rigidbody);
    void attach(BoxCollider& collider);
    void detach(BoxCollider& collider);
    PhysicsBody& bodyFor(GameObject& object);

    void applyPending();
    void build(PhysicsBody& body);
    void pushRigidbody(PhysicsBody& body);
    void pushTransform(PhysicsBody& body);
    void readBack();
    void deliverContacts();

    std::unique_ptr<Impl> impl_;
};

}  // namespace nm
