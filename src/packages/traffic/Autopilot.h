#pragma once

#include <vector>

#include "platform/Component.h"

namespace nm {

class VehicleController;

// Drives the player's car through the traffic without a human: full throttle, a lane with the
// most time to spare ahead, a move one lane at a time when the way beside is clear, and the
// brake when every way ahead is blocked. For the simulator, determinism tests and benchmarks;
// it only writes the car's input, every physics step.
class Autopilot : public Component {
  public:
    // The car driven; the VehicleController on this object when not set.
    VehicleController* vehicle = nullptr;
    // Seconds of closing speed the autopilot wants free ahead of it.
    float lookAhead = 3.0f;
    // Below this many seconds ahead it brakes; below `lookAhead` it lets the car roll.
    float brakeBelow = 1.2f;
    // On a two-way road: never take the oncoming lanes, or take them only when they have this
    // many seconds more to spare than the own lanes.
    bool keepToOwnSide = false;
    float oncomingPenalty = 4.0f;
    // Metres off the lane's centre towards the neighbouring lane with the nearer car ahead, so
    // that the cars there pass close by (near misses, combos). 0 keeps to the centre.
    float lineHug = 0.0f;

  protected:
    void awake() override;
    void fixedUpdate() override;

  private:
    // Seconds until the car reaches the next car in each lane (large when the lane is empty).
    void measureLanes(float z, float speed);
    bool allowed(int lane) const;
    // Where across the road the car aims for in `lane`.
    float aimIn(int lane) const;

    std::vector<float> timeAhead_;
    std::vector<bool> blockedBeside_;
    int targetLane_ = -1;
};

}  // namespace nm
