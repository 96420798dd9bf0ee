/*
 * Reads a stored profile without changing it and turns each value out of bounds into a line of
 * text naming the key and the number found.
 */
#include "app/SoakProfileRules.h"

#include <string_view>

#include "platform/PrefStore.h"
#include "profile/PrefKeyBuilder.h"
#include "profile/PrefKeys.h"

namespace nm {
namespace {

std::string quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

}  // namespace

int SoakProfileRules::check(const PrefStore& store, std::vector<std::string>& faults) {
    int checks = 0;
    // A balance never stored reads as 0 and passes.
    for (std::string_view balance : {PrefKeys::COINS_PP, PrefKeys::GOLD_PP, PrefKeys::XP_PP}) {
        ++checks;
        const int value = store.getInt(balance, 0);
        if (value < 0) faults.push_back(quoted(balance) + " is " + std::to_string(value));
    }
    for (std::string_view level : {PrefKeys::UNLOCKED_LEVELS_PP, PrefKeys::CURRENT_LEVEL_PP}) {
        ++checks;
        // A missing level is allowed; without this line the fallback 0 would count as a fault. The
        // rule is counted first, so every profile gives the same six checks.
        if (!store.hasKey(level)) continue;
        const int value = store.getInt(level, 0);
        if (value < 1 || value > kLevels) {
            faults.push_back(quoted(level) + " is " + std::to_string(value) + ", not 1 to " +
                             std::to_string(kLevels));
        }
    }
    ++checks;
    // Vehicle 1 is every player's from the start.
    const int vehicle = store.getInt(PrefKeys::CURRENT_VEHICLE_PP, 1);
    // The range comes first, so a lock key is built only for vehicles 2 to 8 and vehicle 9 gives
    // one fault, not two. Vehicle 3 passes only when its lock key holds 1.
    if (vehicle < 1 || vehicle > kVehicles) {
        faults.push_back(quoted(PrefKeys::CURRENT_VEHICLE_PP) + " is " + std::to_string(vehicle) +
                         ", not 1 to " + std::to_string(kVehicles));
    } else if (vehicle != 1 && store.getInt(PrefKeyBuilder::vehicleLock(vehicle), 0) != 1) {
        faults.push_back(quoted(PrefKeys::CURRENT_VEHICLE_PP) + " is " + std::to_string(vehicle) +
                         ", a vehicle not owned");
    }
    return checks;
}

}  // namespace nm
