#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "packages/traffic/SeededRandom.h"
#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

class TrafficVehicle;

// Keeps a pool of traffic cars on the road around the player: they appear in the lanes ahead,
// oncoming on the far side of a two-way road, and are moved ahead again once they fall out of
// range. Where and which cars appear depends only on `seed` and the player's way, so a replay
// meets the same traffic. Runs in the physics step.
class TrafficSpawner : public Component {
  public:
    static InstanceSlot<TrafficSpawner> instance;

    uint64_t seed = 1;
    // Share of the pool out on the road, 0..1.
    float density = 0.5f;
    int poolSize = 60;
    // Cars live between this far ahead of the player and this far behind, m.
    float aheadDistance = 320.0f;
    float behindDistance = 40.0f;
    // The nearest a car appears when the run starts, m.
    float firstSpawnDistance = 50.0f;
    // Least room between two cars of one lane, m.
    float minimumGap = 16.0f;
    // Speeds in km/h; own lanes nearer the centre line, and oncoming lanes nearer it, run
    // `laneSpeedStep` faster per lane.
    float sameDirectionSpeed = 60.0f;
    float oncomingSpeed = 75.0f;
    float laneSpeedStep = 10.0f;
    int bodyVariants = 8;
    // The car the traffic keeps around; the spawned player when not set.
    GameObject* player = nullptr;
    // Called once per pooled car as the pool is made (the scene content adds its bodies).
    std::function<void(TrafficVehicle&)> onVehicleCreated;

    // Every pooled car, on the road or parked (hidden).
    const std::vector<TrafficVehicle*>& vehicles() const { return pool_; }
    int activeCount() const;
    // Puts a parked car in a lane at z; null when the lane is unknown or every car is out.
    TrafficVehicle* spawnAt(int lane, float z);

  protected:
    void awake() override;
    void start() override;
    void fixedUpdate() override;

  private:
    void createPool();
    float playerZ() const;
    int targetCount() const;
    bool place(TrafficVehicle& car, float nearZ, float farZ);
    void put(TrafficVehicle& car, int lane, float z);
    bool laneFree(int lane, float z, const TrafficVehicle* except) const;
    float laneSpeed(int lane) const;

    SeededRandom random_;
    std::vector<TrafficVehicle*> pool_;
};

}  // namespace nm
