#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace nm {

struct VehicleSpec;

// One body of the player's car, one per garage vehicle: how it looks and how the stock car
// drives before its upgrades. VehicleManager shows the chosen one and gives its tuning to the
// car's controller.
class VehicleBody : public Component {
  public:
    Color bodyColor;
    float baseSpeed = 120.0f;  // km/h
    float handling = 5.0f;     // m/s sideways at full steer

    void takeFrom(const VehicleSpec& spec);
};

}  // namespace nm
