#pragma once

#include <limits>

#include "packages/vehicles/AccelerationCurve.h"
#include "packages/vehicles/VehicleInput.h"
#include "platform/Component.h"

namespace nm {

class Rigidbody;

// Drives a car along +z on its Rigidbody, one physics step at a time. Steering slides the car
// sideways as in a lane change rather than turning it. Speeds are km/h, accelerations m/s².
// A kinematic Rigidbody freezes the car: the controller then leaves it alone.
class VehicleController : public Component {
  public:
    // Top speed without nitro; the garage's speed upgrades add to it.
    float maxSpeed = 160.0f;
    AccelerationCurve accelerationCurve = AccelerationCurve::standard();
    float brakeDeceleration = 9.0f;
    float coastDeceleration = 1.2f;
    // Above the top speed (after a boost) the car eases back down this hard.
    float overspeedDeceleration = 4.0f;
    // Sideways speed at full steer, m/s, and how quickly the car answers the wheel, 1/s.
    float sideSpeed = 5.0f;
    float steerResponse = 6.0f;
    // 1 for a stock car; each upgrade level brakes and steers more surely.
    float highwayBrakingAssistance = 1.0f;
    float highwaySteeringAssistance = 1.0f;
    // Nitro: extra pull and a higher top speed while set.
    bool useNOS = false;
    float nosAcceleration = 6.0f;
    float nosTopSpeed = 60.0f;
    // Where the car's centre may go sideways (the road's edges).
    float minX = -std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::max();

    VehicleInput input;

    // Forward speed, km/h.
    float speed() const;
    float topSpeed() const;
    // How far the body leans into the lane change, degrees (for the body's look).
    float steerAngle() const;
    Rigidbody* rigidbody() const { return rigidbody_; }
    bool frozen() const;

  protected:
    void awake() override;
    void fixedUpdate() override;

  private:
    // What the assistance levels make of the stock brakes and steering.
    float brakingFactor() const;
    float steeringFactor() const;

    Rigidbody* rigidbody_ = nullptr;
};

}  // namespace nm
