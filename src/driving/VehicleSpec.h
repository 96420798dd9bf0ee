#pragma once

#include <string>

#include "platform/Math.h"

namespace nm {

// One vehicle of the garage as data/vehicles.json describes it, before any upgrade.
struct VehicleSpec {
    std::string name;
    int price = 0;  // coins
    // Top speed, km/h; each speed level adds 10 on the road.
    float baseSpeed = 120.0f;
    // Sideways speed at full steer, m/s: how quickly it changes lanes.
    float handling = 5.0f;
    // The highest level the garage sells of each upgrade.
    int maxSpeedLvl = 1;
    int maxBrakeLvl = 1;
    int maxHandlingLvl = 1;
    Color bodyColor;
};

}  // namespace nm
