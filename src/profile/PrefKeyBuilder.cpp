/*
 * Joins key parts from PrefKeys around a plain decimal number, so readers and writers must agree
 * on how they count vehicles.
 */
#include "profile/PrefKeyBuilder.h"

#include <string_view>

#include "profile/PrefKeys.h"

namespace nm {
namespace {

// Vehicle 3 is locked under vehicleLock(3), "VehicleLock3", but its speed upgrade is
// vehicleSpeedLvl(2), "Vehicle2SpeedLvl". The suffix is empty for keys that end in the number.
std::string numbered(std::string_view prefix, int number, std::string_view suffix = {}) {
    std::string key(prefix);
    key += std::to_string(number);
    key += suffix;
    return key;
}

}  // namespace

std::string PrefKeyBuilder::vehicleLock(int vehicleNumber) {
    return numbered(PrefKeys::VEHICLE_LOCK_PP, vehicleNumber);
}

std::string PrefKeyBuilder::vehicleSpeedLvl(int vehicleIndex) {
    return numbered(PrefKeys::VEHICLE_PP, vehicleIndex, PrefKeys::SPEED_LVL_PP);
}

std::string PrefKeyBuilder::vehicleBrakeLvl(int vehicleIndex) {
    return numbered(PrefKeys::VEHICLE_PP, vehicleIndex, PrefKeys::BRAKE_LVL_PP);
}

std::string PrefKeyBuilder::vehicleHandlingLvl(int vehicleIndex) {
    return numbered(PrefKeys::VEHICLE_PP, vehicleIndex, PrefKeys::HANDLING_LVL_PP);
}

}  // namespace nm
