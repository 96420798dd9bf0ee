#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "packages/traffic/Autopilot.h"
#include "packages/traffic/GameplayModeHandler.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "packages/traffic/RoadPool.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/traffic/TrafficVehicle.h"
#include "packages/traffic/VehicleFactory.h"
#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"
#include "support/Fnv1a.h"

namespace nm {
namespace {

// What is left of a run: its measures and where every car ended up.
struct Outcome {
    float distance = 0.0f;
    float score = 0.0f;
    int nearMisses = 0;
    int hits = 0;
    float highSpeedTotal = 0.0f;
    float oppositeTotal = 0.0f;
    std::vector<Vec3> positions;  // the player first, then the pool in order (hidden ones too)

    uint64_t hash() const {
        test::Fnv1a h;
        for (float f : {distance, score, highSpeedTotal, oppositeTotal}) h.add(f);
        h.add(nearMisses);
        h.add(hits);
        for (const Vec3& p : positions) {
            h.add(p.x);
            h.add(p.z);
        }
        return h.value();
    }
};

// A two-way autopilot run in an engine of its own.
Outcome drive(uint64_t seed, double seconds) {
    ManualClock clock;
    MemoryPrefStore store;
    store.setInt(GameplayModeHandler::SELECTED_MODE_INDEX_PP, 1);
    Engine engine(clock, store);
    World& world = engine.world();
    world.beginBuild();
    auto& hub = world.create("GameplayModeHandler").addComponent<GameplayModeHandler>();
    world.create("RoadPool").addComponent<RoadPool>();
    auto& traffic = world.create("TrafficSpawner").addComponent<TrafficSpawner>();
    traffic.seed = seed;
    traffic.density = 0.5f;
    GameObject& player = VehicleFactory::createPlayer(world);
    player.addComponent<Autopilot>();
    hub.player = &player;
    world.endBuild();
    advance(engine, clock, seconds);

    const auto& handler = *player.getComponent<PlayerVehicleHandler>();
    Outcome out{handler.distance,
                handler.score,
                handler.nearMisses,
                handler.HitCount,
                handler.highSpeedTotal,
                handler.opposideDirectionTotal,
                {}};
    out.positions.push_back(player.position());
    for (TrafficVehicle* car : traffic.vehicles())
        out.positions.push_back(car->gameObject().position());
    return out;
}

TEST(Determinism, TheSameSeedAndInputsGiveTheSameRun) {
    const Outcome a = drive(42, 60.0);
    const Outcome b = drive(42, 60.0);
    EXPECT_EQ(a.distance, b.distance);
    EXPECT_EQ(a.nearMisses, b.nearMisses);
    EXPECT_EQ(a.hits, b.hits);
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_GT(a.distance, 1.0f);

    const Outcome other = drive(43, 60.0);
    EXPECT_NE(other.positions, a.positions);
}

// Any change to physics, driving, spawning or measuring that alters play changes this number;
// when the change is meant, run the test and pin the new value it prints.
TEST(Determinism, ATwoMinuteAutopilotRunIsPinned) {
    const Outcome run = drive(2024, 120.0);
    EXPECT_EQ(run.hash(), 0xc4624d37efca8da1ull)
        << std::hex << "hash 0x" << run.hash() << std::dec << ": " << run.distance << " km, "
        << run.nearMisses << " near misses, " << run.hits << " hits";
    EXPECT_GT(run.nearMisses, 0);
}

}  // namespace
}  // namespace nm
