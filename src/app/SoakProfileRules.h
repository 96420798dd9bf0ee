#pragma once

#include <string>
#include <vector>

namespace nm {

class PrefStore;

// What a stored profile must always hold, whatever the player did: no balance below 0,
// "UnlockedLevels" and "CurrentLevel" within the levels, and the selected vehicle one the
// player owns.
class SoakProfileRules {
  public:
    static constexpr int kLevels = 60;
    static constexpr int kVehicles = 8;

    // Adds each broken rule to `faults`; returns the rules checked.
    static int check(const PrefStore& store, std::vector<std::string>& faults);
};

}  // namespace nm
