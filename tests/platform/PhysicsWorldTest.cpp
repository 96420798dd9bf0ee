/*
 * Runs boxes through the engine's physics and compares positions, speeds and contact events. The
 * fixture helpers create moving boxes and fixed triggers, and record() turns contacts into text
 * lines so that order and count can be checked together. Boxes are 4 long in z and move mostly
 * along that axis, so contact times follow from simple arithmetic. Transforms and bodies stay
 * linked both ways: a step moves the transform, and a transform moved by hand moves its body.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

using test::EngineTest;

struct PhysicsTest : EngineTest {
    GameObject& box(const std::string& name, Vec3 at, Vec3 velocity, bool moving = true) {
        GameObject& o = engine.world().create(name);
        o.transform().localPosition = at;
        if (moving) {
            auto& rb = o.addComponent<Rigidbody>();
            rb.setFreezeRotation(true);
            rb.setMass(1000.0f);
            rb.setVelocity(velocity);
        }
        o.addComponent<BoxCollider>().setSize({2.0f, 1.0f, 4.0f});
        return o;
    }
    GameObject& trigger(const std::string& name, float z) {
        GameObject& o = engine.world().create(name);
        o.transform().localPosition = {0.0f, 0.0f, z};
        auto& c = o.addComponent<BoxCollider>();
        // 20 wide and 2 deep: centred at z = 10, the trigger covers z from 9 to 11.
        c.setSize({20.0f, 1.0f, 2.0f});
        c.setTrigger(true);
        return o;
    }
    // Logs every contact of `o` as "kind other speed".
    void record(GameObject& o) {
        auto& c = *o.getComponent<BoxCollider>();
        // Both the fixture and the object are captured by reference, and each listener below keeps
        // its own copy of this lambda, so the object must exist for as long as contacts are
        // reported.
        auto line = [this, &o](const char* kind, const ContactEvent& e) {
            log.push_back(o.name() + " " + kind + " " + e.other->name() + " " +
                          std::to_string(static_cast<int>(e.relativeSpeed + 0.5f)));
        };
        // Capturing by value matters here: line is a local that is gone once record() returns.
        c.triggerEnter.subscribe([=](const ContactEvent& e) { line("enter", e); });
        c.triggerExit.subscribe([=](const ContactEvent& e) { line("exit", e); });
        c.collisionEnter.subscribe([=](const ContactEvent& e) { line("hit", e); });
    }
    std::vector<std::string> log;
};

TEST_F(PhysicsTest, BodiesMoveOnTheRoadPlaneAndKeepTheirHeight) {
    GameObject& car = box("Car", {1.0f, 0.5f, 0.0f}, {2.0f, 0.0f, 10.0f});
    run(1.0);
    // One second at (2, 10) takes x from 1 to 3 and z from 0 to 10; the height stays exactly as
    // set, with no fall.
    EXPECT_NEAR(car.transform().localPosition.x, 3.0f, 1e-3f);
    EXPECT_NEAR(car.transform().localPosition.z, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(car.transform().localPosition.y, 0.5f);
    EXPECT_NEAR(car.getComponent<Rigidbody>()->velocity().z, 10.0f, 1e-4f);
}

TEST_F(PhysicsTest, ATriggerSeesABodyEnterAndLeaveOnce) {
    GameObject& car = box("Car", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f});
    car.setTag("Player");
    GameObject& gate = trigger("Gate", 10.0f);
    std::vector<std::string> tags;
    gate.getComponent<BoxCollider>()->triggerEnter.subscribe(
        [&](const ContactEvent& e) { tags.push_back(e.other->tag()); });
    record(gate);
    // The front of the car touches the trigger when its centre is at z = 7, after 0.35 s, and its
    // rear leaves at z = 13, after 0.65 s, so 1.5 s covers both events.
    run(1.5);
    EXPECT_EQ(log, (std::vector<std::string>{"Gate enter Car 20", "Gate exit Car 20"}));
    EXPECT_EQ(tags, std::vector<std::string>{"Player"});
}

TEST_F(PhysicsTest, ACollisionReportsTheSpeedTheBodiesMetWith) {
    GameObject& fast = box("Fast", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 15.0f});
    GameObject& slow = box("Slow", {0.5f, 0.0f, 20.0f}, {0.0f, 0.0f, 5.0f});
    record(fast);
    record(slow);
    Vec3 seen;
    fast.getComponent<BoxCollider>()->collisionEnter.subscribe(
        [&](const ContactEvent& e) { seen = e.relativeVelocity; });
    // The gap between the boxes is 20 - 4 = 16, closing at 15 - 5 = 10 per second, so they meet
    // after 1.6 s.
    run(3.0);
    EXPECT_EQ(log, (std::vector<std::string>{"Fast hit Slow 10", "Slow hit Fast 10"}));
    // Seen from the fast box the relative velocity is the other's minus its own: 5 - 15 = -10.
    EXPECT_NEAR(seen.z, -10.0f, 0.5f);
    // The push slowed the fast one and sped up the slow one.
    EXPECT_LT(fast.getComponent<Rigidbody>()->velocity().z, 14.0f);
    EXPECT_GT(slow.getComponent<Rigidbody>()->velocity().z, 6.0f);
}

TEST_F(PhysicsTest, AKinematicBodyStandsFirmAndGetsItsSpeedBackWhenReleased) {
    GameObject& wall = box("Wall", {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 3.0f});
    GameObject& car = box("Car", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
    auto& frozen = *wall.getComponent<Rigidbody>();
    frozen.setKinematic(true);
    // While kinematic, the body reads as standing still, but its speed of 3 is kept for the
    // release.
    EXPECT_EQ(frozen.velocity(), Vec3{});
    run(2.0);
    EXPECT_FLOAT_EQ(wall.transform().localPosition.z, 10.0f);
    // The wall begins at z = 8, so the car's centre must stop near 6.
    EXPECT_LT(car.transform().localPosition.z, 7.0f);
    frozen.setKinematic(false);
    EXPECT_FLOAT_EQ(frozen.velocity().z, 3.0f);
    run(1.0);
    EXPECT_NEAR(wall.transform().localPosition.z, 13.0f, 0.1f);
}

TEST_F(PhysicsTest, ListenersMayCreateAndRemoveBodies) {
    box("Car", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f});
    GameObject& gate = trigger("Gate", 10.0f);
    GameObject* spawned = nullptr;
    gate.getComponent<BoxCollider>()->triggerEnter.subscribe([&](const ContactEvent& e) {
        // At x = 30 the new box lies outside the trigger, which reaches only to x = 10, and so
        // adds no contact to the log.
        spawned = &box("Spawned", {30.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        engine.world().destroy(*e.other);
        e.other->setActive(false);
    });
    record(gate);
    run(2.0);
    ASSERT_NE(spawned, nullptr);
    EXPECT_GT(spawned->transform().localPosition.z, 1.0f);
    EXPECT_EQ(engine.world().find("Car"), nullptr);
    // The trigger counts although it has no Rigidbody; a collider alone makes a body.
    EXPECT_EQ(engine.physics().bodyCount(), 2u);  // the gate and the spawned box
    // The car left by going away, which is no exit.
    EXPECT_EQ(log, std::vector<std::string>{"Gate enter Car 20"});
}

TEST_F(PhysicsTest, LayersTurnedApartPassThroughEachOther) {
    GameObject& a = box("A", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
    GameObject& b = box("B", {0.0f, 0.0f, 10.0f}, {});
    a.setLayer(3);
    b.setLayer(8);
    engine.physics().setLayerCollision(3, 8, false);
    record(a);
    run(2.0);
    EXPECT_TRUE(log.empty());
    // Had the layers met, A would have been stopped or slowed from z = 6 on.
    EXPECT_NEAR(a.transform().localPosition.z, 20.0f, 1e-3f);
    // Asked in the reverse order, the pair must give the same answer.
    EXPECT_FALSE(engine.physics().layersCollide(8, 3));
}

TEST_F(PhysicsTest, DragSlowsABody) {
    GameObject& car = box("Car", {}, {0.0f, 0.0f, 10.0f});
    car.getComponent<Rigidbody>()->setDrag(1.0f);
    run(1.0);
    // Drag 1 shrinks the speed by a factor e each second, to about 3.68; the tolerance covers
    // damping applied in steps.
    EXPECT_NEAR(car.getComponent<Rigidbody>()->velocity().z, 10.0f / std::exp(1.0f), 0.2f);
}

TEST_F(PhysicsTest, AMovedTransformTeleportsTheBody) {
    GameObject& car = box("Car", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
    run(0.5);
    car.transform().localPosition = {4.0f, 0.0f, 100.0f};
    run(0.5);
    EXPECT_NEAR(car.transform().localPosition.x, 4.0f, 1e-3f);
    // The speed survives the jump: 100 plus half a second at 10 is 105.
    EXPECT_NEAR(car.transform().localPosition.z, 105.0f, 0.01f);
}

TEST_F(PhysicsTest, AHiddenObjectLeavesTheWorldAndComesBack) {
    GameObject& car = box("Car", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
    run(0.1);
    EXPECT_EQ(engine.physics().bodyCount(), 1u);
    car.setActive(false);
    run(0.1);
    EXPECT_EQ(engine.physics().bodyCount(), 0u);
    car.setActive(true);
    run(0.5);
    EXPECT_EQ(engine.physics().bodyCount(), 1u);
    // 1 unit before hiding and 5 after it give about 6, so the velocity was kept while the body
    // was gone.
    EXPECT_GT(car.transform().localPosition.z, 5.0f);
}

}  // namespace
}  // namespace nm
