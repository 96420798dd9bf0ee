#pragma once

#include <limits>

#include "platform/Component.h"
#include "platform/Math.h"

namespace nm {

class Rigidbody;

// One car of the traffic: holds its lane at its cruise speed, finds its way back after a knock,
// and stands still while its Rigidbody is kinematic. Moved about by the traffic spawner.
class TrafficVehicle : public Component {
  public:
    int lane = 0;
    float laneX = 0.0f;
    int direction = 1;          // +1 along +z with the player, -1 oncoming
    float cruiseSpeed = 70.0f;  // km/h
    float acceleration = 3.0f;  // m/s², back toward the cruise speed
    int bodyIndex = 0;          // which body the renderer draws
    Vec3 size;                  // of its collider, taken when the car is made

    // The player's pass of this car, kept by the near-miss detector.
    struct Pass {
        enum class Phase { Unseen, Ahead, Alongside, Behind };
        Phase phase = Phase::Unseen;
        float closestGap = std::numeric_limits<float>::max();
        bool touched = false;
    };
    Pass pass;

    // Puts the car in a lane at z, heading its lane's way at its cruise speed.
    void placeAt(int lane, float laneX, int direction, float z, float cruiseKmh);

    Rigidbody* rigidbody() const { return rigidbody_; }
    bool frozen() const;

  protected:
    void awake() override;
    void fixedUpdate() override;

  private:
    Rigidbody* rigidbody_ = nullptr;
};

}  // namespace nm
