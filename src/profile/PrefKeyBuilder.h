#pragma once

#include <string>

namespace nm {

// The profile keys that carry a number. Vehicles are numbered from 1 in the ownership key,
// while the upgrade keys use the vehicle's index counted from 0 (vehicle number − 1).
class PrefKeyBuilder {
  public:
    // "VehicleLock" + vehicle number.
    static std::string vehicleLock(int vehicleNumber);
    // "Vehicle" + index + "SpeedLvl" / "BrakeLvl" / "HandlingLvl".
    static std::string vehicleSpeedLvl(int vehicleIndex);
    static std::string vehicleBrakeLvl(int vehicleIndex);
    static std::string vehicleHandlingLvl(int vehicleIndex);
};

}  // namespace nm
