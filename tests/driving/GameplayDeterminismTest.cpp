#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/AutopilotDriver.h"
#include "driving/LevelManager.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/traffic/TrafficVehicle.h"
#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"
#include "profile/Scene.h"
#include "scenes/Scenes.h"
#include "support/Fnv1a.h"

namespace nm {
namespace {

// What is left of a run of the real gameplay scene: its measures and where every car is.
struct Outcome {
    float distance = 0.0f;
    float score = 0.0f;
    int nearMisses = 0;
    int totalNearMisses = 0;
    int hits = 0;
    float highSpeedTotal = 0.0f;
    float oppositeTotal = 0.0f;
    std::vector<Vec3> positions;  // the player first, then the pool in order

    uint64_t hash() const {
        test::Fnv1a h;
        for (float f : {distance, score, highSpeedTotal, oppositeTotal}) h.add(f);
        for (int n : {nearMisses, totalNearMisses, hits}) h.add(n);
        for (const Vec3& p : positions) {
            h.add(p.x);
            h.add(p.z);
        }
        return h.value();
    }
};

// A campaign level driven by the autopilot, in an engine of its own.
Outcome drive(int level, double seconds) {
    ManualClock clock;
    MemoryPrefStore store;
    store.setInt("ModeSelected", 1);
    store.setInt("CurrentLevel", level);
    Engine engine(clock, store);
    registerScenes(engine);
    AutopilotDriver::install(engine);
    engine.scenes().loadScene(Scene::Gameplay);
    engine.frame();
    advance(engine, clock, seconds);

    const PlayerVehicleHandler& h = *PlayerVehicleHandler::instance.get();
    Outcome out{h.distance,
                h.score,
                h.nearMisses,
                LevelManager::instance.get()->TotalNearMisses,
                h.HitCount,
                h.highSpeedTotal,
                h.opposideDirectionTotal,
                {}};
    out.positions.push_back(h.gameObject().position());
    for (const TrafficVehicle* car : TrafficSpawner::instance.get()->vehicles())
        out.positions.push_back(car->gameObject().position());
    return out;
}

TEST(GameplayDeterminism, ALevelMeetsTheSameTrafficOnEveryTry) {
    const Outcome a = drive(21, 60.0);
    const Outcome b = drive(21, 60.0);
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_GT(a.distance, 1.0f);
    EXPECT_NE(drive(22, 60.0).positions, a.positions);
}

// Any change to the scene, the run start, physics, driving or spawning that alters play changes
// this number; when the change is meant, run the test and pin the new value it prints.
TEST(GameplayDeterminism, ATwoMinuteAutopilotRunOfTheGameplaySceneIsPinned) {
    const Outcome run = drive(21, 120.0);
    EXPECT_EQ(run.hash(), 0x828eac171b1c30b7ull)
        << std::hex << "hash 0x" << run.hash() << std::dec << ": " << run.distance << " km, "
        << run.nearMisses << " near misses, " << run.hits << " hits";
    EXPECT_GT(run.nearMisses, 0);
    EXPECT_EQ(run.totalNearMisses, run.nearMisses);
}

}  // namespace
}  // namespace nm
