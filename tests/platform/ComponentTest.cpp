/*
 * Checks how components live in the engine: the order of their callbacks, scaled time, calls
 * scheduled by name, instance slots and object lookup. The tests build objects in the fixture's
 * world and step it with frames() or run(). The Lifecycle component writes its callbacks into the
 * fixture's journal, so an expected order is one list comparison. Some effects come at once, such
 * as awake on adding a component, while others, such as start and the end of a destroyed
 * component, need a frame to pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/InstanceSlot.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

using test::EngineTest;

struct Lifecycle : Component {
    explicit Lifecycle(std::vector<std::string>& sink) : calls(sink) {}
    // A reference, because onDestroy still writes here while the component goes away; the vector
    // must outlive it.
    std::vector<std::string>& calls;
    int* field = nullptr;  // set after creation, as scene content does

    void awake() override { calls.push_back(field ? "awake with field" : "awake"); }
    void onEnable() override { calls.push_back("shown"); }
    void start() override { calls.push_back("start"); }
    void update() override {
        // A run of updates is logged once, so the expected lists do not depend on how many frames
        // passed.
        if (calls.empty() || calls.back() != "update") calls.push_back("update");
    }
    void fixedUpdate() override { ++fixedSteps; }
    void onDisable() override { calls.push_back("hidden"); }
    void onDestroy() override { calls.push_back("destroyed"); }
    int fixedSteps = 0;
};

TEST_F(EngineTest, LifecycleRunsInOrder) {
    auto& calls = journal;
    GameObject& object = engine.world().create("A");
    object.addComponent<Lifecycle>(calls);
    // Adding to an active object wakes and shows the component before addComponent returns.
    EXPECT_EQ(calls, (std::vector<std::string>{"awake", "shown"}));
    frames(1);
    object.setActive(false);
    object.setActive(true);
    // No frame lies between showing and destroying, so no second "update" appears, and start does
    // not run again after the second show.
    engine.world().destroy(object);
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"awake", "shown", "start", "update", "hidden",
                                               "shown", "hidden", "destroyed"}));
}

TEST_F(EngineTest, ComponentsOnHiddenObjectsWaitForTheirFirstShow) {
    auto& calls = journal;
    GameObject& parent = engine.world().create("Parent");
    GameObject& child = engine.world().create("Child", &parent);
    // Only the parent is switched off; the child is inactive through the hierarchy, so even its
    // awake waits.
    parent.setActive(false);
    child.addComponent<Lifecycle>(calls);
    frames(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"awake", "shown", "start", "update"}));
}

TEST_F(EngineTest, SceneBuildingSetsFieldsBeforeAwake) {
    auto& calls = journal;
    int value = 3;
    // Between beginBuild and endBuild awake is held back, which gives the caller time to set the
    // field.
    engine.world().beginBuild();
    auto& c = engine.world().create("A").addComponent<Lifecycle>(calls);
    c.field = &value;
    EXPECT_TRUE(calls.empty());
    engine.world().endBuild();
    EXPECT_EQ(calls.front(), "awake with field");
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
    auto& calls = journal;
    auto& c = engine.world().create("A").addComponent<Lifecycle>(calls);
    run(1.0);
    // At 0.02 s a step, one second holds 50 fixed steps; the tolerance of 1 allows for a remainder
    // carried over.
    EXPECT_NEAR(c.fixedSteps, 50, 1);
    Time::setTimeScale(0.0);
    const int before = c.fixedSteps;
    run(1.0);
    EXPECT_EQ(c.fixedSteps, before);
    // Game time stood still during the second run while real time went on.
    EXPECT_NEAR(Time::time(), 1.0, 1e-9);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-9);
}

struct Caller : Component {};

TEST_F(EngineTest, ScheduledCallsByName) {
    auto& c = engine.world().create("A").addComponent<Caller>();
    int fired = 0;
    c.invoke("Tick", 1.0, [&] { ++fired; });
    c.invoke("Other", 1.0, [&] { fired += 10; });
    EXPECT_TRUE(c.isInvoking("Tick"));
    c.cancelInvoke("Tick");
    EXPECT_FALSE(c.isInvoking("Tick"));
    EXPECT_TRUE(c.isInvoking("Other"));
    Time::setTimeScale(0.0);
    run(2.0);
    EXPECT_EQ(fired, 0);
    Time::setTimeScale(1.0);
    run(1.0);
    // Exactly 10 shows that only "Other" fired; with the cancelled "Tick" it would be 11.
    EXPECT_EQ(fired, 10);
    EXPECT_FALSE(c.isInvoking());
}

TEST_F(EngineTest, ACallScheduledInsideACallFiresNextFrame) {
    auto& c = engine.world().create("A").addComponent<Caller>();
    long firedAt = 0;
    c.invoke("Outer", 0.0, [&] { c.invoke("Inner", 0.0, [&] { firedAt = Time::frameCount(); }); });
    frames(1);
    // The outer call ran in frame 1, yet its inner call with zero delay waits for frame 2, so a
    // call that reschedules itself cannot loop within one frame.
    EXPECT_EQ(firedAt, 0);
    frames(1);
    EXPECT_EQ(firedAt, 2);
}

TEST_F(EngineTest, RepeatingCallsAndDestroyCancel) {
    GameObject& object = engine.world().create("A");
    auto& c = object.addComponent<Caller>();
    int fired = 0;
    c.invokeRepeating("Tick", 0.5, 0.5, [&] { ++fired; });
    run(2.0);
    // The calls fall at 0.5, 1.0, 1.5 and 2.0 seconds.
    EXPECT_EQ(fired, 4);
    engine.world().destroy(object);
    run(2.0);
    EXPECT_EQ(fired, 4);
}

struct Singleton : Component {
    static InstanceSlot<Singleton> instance;
    // The component only fills the slot; it has no code to empty it, so the slot itself must
    // notice the destruction.
    void awake() override { instance.set(this); }
    int hits = 0;
};
InstanceSlot<Singleton> Singleton::instance{"Singleton.instance"};

TEST_F(EngineTest, AnInstanceSlotEmptiesWhenItsComponentIsDestroyed) {
    LogCapture log;
    GameObject& object = engine.world().create("S");
    auto& s = object.addComponent<Singleton>();
    EXPECT_TRUE(Singleton::instance.holds(&s));
    EXPECT_TRUE(Singleton::instance.call("hit", [](Singleton& x) { ++x.hits; }));
    EXPECT_EQ(s.hits, 1);
    engine.world().destroy(object);
    frames(1);
    EXPECT_FALSE(Singleton::instance);
    EXPECT_FALSE(Singleton::instance.call("hit", [](Singleton& x) { ++x.hits; }));
    EXPECT_TRUE(log.contains("Singleton.instance is empty: hit skipped"));
}

TEST_F(EngineTest, FindsObjectsByNameAndPath) {
    auto& world = engine.world();
    GameObject& a = world.create("Panel");
    GameObject& b = world.create("Panel");
    GameObject& okA = world.create("Ok", &a);
    world.create("Ok", &b);
    a.setActive(false);
    // Both panels share the name: the one created first is returned, although it is inactive.
    EXPECT_EQ(world.find("Panel"), &a);
    EXPECT_EQ(world.findAll("Ok").size(), 2u);
    EXPECT_EQ(world.find("Panel/Ok"), &okA);
    EXPECT_EQ(world.find("Missing"), nullptr);
    world.destroy(a);
    // The child disappears from the search along with its parent, before a frame has run.
    EXPECT_EQ(world.findAll("Ok").size(), 1u);
}

}  // namespace
}  // namespace nm
