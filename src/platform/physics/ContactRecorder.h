#pragma once

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

namespace nm {

enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter };

// One touch as Box2D reported it, kept by collider id until the step is over.
struct ContactRecord {
    ContactKind kind;
    uint32_t colliderA;
    uint32_t colliderB;
    b2Vec2 point;
    b2Vec2 velocityA;  // of body A at the point
    b2Vec2 velocityB;
};

// Box2D calls this from inside the step, where the world is locked: it only writes down what
// happened, and the physics world hands the records to the game after the step.
class ContactRecorder : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    std::vector<ContactRecord>& records() { return records_; }

  private:
    void record(b2Contact* contact, bool begin);
    std::vector<ContactRecord> records_;
};

}  // namespace nm
