/*
 * Fills a pool of hidden traffic cars at the start and puts a share of them on the road ahead of
 * the player, then recycles the ones that leave the range. Each physics step measures every active
 * car against the player, and either places it again far ahead or parks it. The random placements
 * share one generator seeded at the start, so the order and number of draws decide the traffic.
 * Being active is the only mark of a car in use; there is no separate free list.
 */
#include "packages/traffic/TrafficSpawner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "packages/traffic/GameplayModeHandler.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "packages/traffic/TrafficVehicle.h"
#include "packages/traffic/VehicleFactory.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace nm {

InstanceSlot<TrafficSpawner> TrafficSpawner::instance{"TrafficSpawner.instance"};

namespace {
// A car this far beyond the front of the range has driven off and is brought back.
constexpr float kBeyondAhead = 60.0f;
// Bounds the search, so a crowded road makes a placement fail instead of looping until a gap
// opens.
constexpr int kPlaceTries = 8;
// Cars brought back appear in the far part of the range, out of the player's face.
constexpr float kRespawnBand = 0.75f;
}  // namespace

void TrafficSpawner::awake() {
    instance.set(this);
}

void TrafficSpawner::start() {
    // Seeded here and not at construction, so that a seed set before the start step counts.
    random_ = SeededRandom(seed);
    createPool();
    const float z = playerZ();
    const int target = targetCount();
    for (TrafficVehicle* car : pool_) {
        // Counted afresh for each car, because a placement may fail and leave its car parked.
        if (activeCount() >= target) break;
        place(*car, z + firstSpawnDistance, z + aheadDistance);
    }
}

void TrafficSpawner::createPool() {
    pool_.reserve(static_cast<size_t>(std::max(poolSize, 0)));
    for (int i = 0; i < poolSize; ++i) {
        GameObject& car = VehicleFactory::createTraffic(
            engine().world(), "TrafficCar" + std::to_string(i), &gameObject());
        auto* vehicle = car.getComponent<TrafficVehicle>();
        pool_.push_back(vehicle);
        if (onVehicleCreated) onVehicleCreated(*vehicle);
    }
}

float TrafficSpawner::playerZ() const {
    if (player) return player->position().z;
    if (auto* handler = PlayerVehicleHandler::instance.get())
        return handler->gameObject().position().z;
    return 0.0f;
}

int TrafficSpawner::targetCount() const {
    // With 60 cars, a density of 0.5 asks for 30; a density outside 0..1 is clamped first.
    return static_cast<int>(std::lround(std::clamp(density, 0.0f, 1.0f) * pool_.size()));
}

int TrafficSpawner::activeCount() const {
    int n = 0;
    for (const TrafficVehicle* car : pool_) n += car->gameObject().activeSelf() ? 1 : 0;
    return n;
}

void TrafficSpawner::fixedUpdate() {
    const float z = playerZ();
    const int target = targetCount();
    int active = activeCount();
    for (TrafficVehicle* car : pool_) {
        GameObject& object = car->gameObject();
        // Frozen cars wait where the run left them.
        if (!object.activeSelf() || car->frozen()) continue;
        const float dz = object.position().z - z;
        // By default a car is left alone from 40 m behind the player to 380 m ahead.
        if (dz >= -behindDistance && dz <= aheadDistance + kBeyondAhead) continue;
        // After the density drops, surplus cars are parked only as they leave the range, so none
        // vanishes near the player. Otherwise the car returns 240 to 320 m ahead by default, or is
        // parked when no gap is found.
        if (active > target || !place(*car, z + aheadDistance * kRespawnBand, z + aheadDistance)) {
            object.setActive(false);
            --active;
        }
    }
    // A raised density brings in one more car a step.
    if (active >= target) return;
    // Only the first parked car is tried; if it finds no gap it stays parked and the next step
    // tries again.
    for (TrafficVehicle* car : pool_) {
        if (car->gameObject().activeSelf()) continue;
        place(*car, z + aheadDistance * kRespawnBand, z + aheadDistance);
        break;
    }
}

// Draws a lane and a z until the spot is free, then a body. A failed placement leaves the car
// untouched but has still used up random numbers, so changing the tries or the draw order changes
// all later traffic for the same seed.
bool TrafficSpawner::place(TrafficVehicle& car, float nearZ, float farZ) {
    const RoadLayout& road = GameplayModeHandler::activeRoad();
    for (int attempt = 0; attempt < kPlaceTries; ++attempt) {
        const int lane = random_.below(road.laneCount);
        const float z = random_.range(nearZ, farZ);
        // The car itself is excluded, since a recycled one is still active at its old position.
        if (!laneFree(lane, z, &car)) continue;
        put(car, lane, z);
        car.bodyIndex = random_.below(bodyVariants);
        return true;
    }
    return false;
}

void TrafficSpawner::put(TrafficVehicle& car, int lane, float z) {
    const RoadLayout& road = GameplayModeHandler::activeRoad();
    car.gameObject().setActive(true);
    car.placeAt(lane, road.laneCenter(lane), road.isOncomingLane(lane) ? -1 : 1, z,
                laneSpeed(lane));
}

// Takes the lane and z as given, without checking the gap to other cars. It draws no random
// numbers, and the car keeps its earlier bodyIndex.
TrafficVehicle* TrafficSpawner::spawnAt(int lane, float z) {
    const RoadLayout& road = GameplayModeHandler::activeRoad();
    if (lane < 0 || lane >= road.laneCount) {
        Debug::warning("TrafficSpawner: no lane " + std::to_string(lane));
        return nullptr;
    }
    for (TrafficVehicle* car : pool_) {
        if (car->gameObject().activeSelf()) continue;
        put(*car, lane, z);
        return car;
    }
    return nullptr;
}

bool TrafficSpawner::laneFree(int lane, float z, const TrafficVehicle* except) const {
    for (const TrafficVehicle* other : pool_) {
        if (other == except || !other->gameObject().activeSelf() || other->lane != lane) continue;
        // Measured between car positions: 16 m leaves 11.6 m clear between two cars 4.4 m long.
        if (std::abs(other->gameObject().position().z - z) < minimumGap) return false;
    }
    return true;
}

// With four lanes of which 0 and 1 are oncoming, the default speeds from left to right are 75, 85,
// 70 and 60 km/h.
float TrafficSpawner::laneSpeed(int lane) const {
    const RoadLayout& road = GameplayModeHandler::activeRoad();
    if (road.isOncomingLane(lane)) {
        // Counted from the left edge toward the centre line.
        return oncomingSpeed + laneSpeedStep * static_cast<float>(lane);
    }
    // Counted from the right edge inward.
    return sameDirectionSpeed + laneSpeedStep * static_cast<float>(road.laneCount - 1 - lane);
}

}  // namespace nm
