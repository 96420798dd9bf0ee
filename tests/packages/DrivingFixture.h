#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "packages/traffic/GameplayModeHandler.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "packages/traffic/RoadPool.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/traffic/TrafficVehicle.h"
#include "packages/traffic/VehicleFactory.h"
#include "packages/vehicles/VehicleController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace nm::test {

// A traffic run as the gameplay scene sets it up: the mode handler, the road, the spawner and the
// player's car, built in one go and started by one frame.
struct DrivingTest : EngineTest {
    struct Setup {
        std::optional<int> storedMode = 0;  // "SelectedModeIndex"; unset when empty
        float density = 0.0f;
        uint64_t seed = 1;
        // Runs before the scene is started, to wire more of it.
        std::function<void()> wire;
    };

    void build(Setup setup) {
        if (setup.storedMode) {
            store.setInt(GameplayModeHandler::SELECTED_MODE_INDEX_PP, *setup.storedMode);
        }
        World& world = engine.world();
        world.beginBuild();
        hub = &world.create("GameplayModeHandler").addComponent<GameplayModeHandler>();
        road = &world.create("RoadPool").addComponent<RoadPool>();
        spawner = &world.create("TrafficSpawner").addComponent<TrafficSpawner>();
        spawner->density = setup.density;
        spawner->seed = setup.seed;
        player = &VehicleFactory::createPlayer(world);
        hub->player = player;
        if (setup.wire) setup.wire();
        world.endBuild();
        frames(1);
        handler = player->getComponent<PlayerVehicleHandler>();
        car = player->getComponent<VehicleController>();
        body = player->getComponent<Rigidbody>();
    }
    void build() { build(Setup{}); }
    void build(TrafficMode mode) {
        Setup setup;
        setup.storedMode = static_cast<int>(mode);
        build(setup);
    }

    // Holds the player at a steady speed in a place across the road, with its controller off.
    void cruise(float kmh, float x) {
        car->setEnabled(false);
        player->transform().localPosition.x = x;
        body->setVelocity({0.0f, 0.0f, kmh / 3.6f});
    }
    void cruise(float kmh) { cruise(kmh, player->position().x); }

    // A traffic car at a distance ahead of the player (behind when negative), at its lane's
    // speed or the one given.
    TrafficVehicle& carAhead(int lane, float metres, std::optional<float> kmh = std::nullopt) {
        TrafficVehicle& car = *spawner->spawnAt(lane, player->position().z + metres);
        if (kmh) {
            car.cruiseSpeed = *kmh;
            car.rigidbody()->setVelocity({0.0f, 0.0f, car.direction * *kmh / 3.6f});
        }
        return car;
    }
    float lane(int index) const { return hub->roadLayout.laneCenter(index); }

    GameplayModeHandler* hub = nullptr;
    RoadPool* road = nullptr;
    TrafficSpawner* spawner = nullptr;
    GameObject* player = nullptr;
    PlayerVehicleHandler* handler = nullptr;
    VehicleController* car = nullptr;
    Rigidbody* body = nullptr;
};

}  // namespace nm::test
