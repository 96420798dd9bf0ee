#pragma once

namespace nm {

// What the driver asks of the car this step; written by the on-screen controls or an autopilot.
struct VehicleInput {
    float throttle = 0.0f;  // 0..1
    float brake = 0.0f;     // 0..1, wins over the throttle
    float steer = 0.0f;     // -1 left .. 1 right
};

}  // namespace nm
