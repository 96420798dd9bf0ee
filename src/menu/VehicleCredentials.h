#pragma once

namespace nm {

// One vehicle's upgrade levels: the current ones come from the store, the maximums from the
// vehicle's data.
struct VehicleCredentials {
    int CurrentSpeedLvl = 1;
    int CurrentBrakingLvl = 1;
    int CurrentHandlingLvl = 1;
    int MaxLvlSpeed = 1;
    int MaxLvlBraking = 1;
    int MaxLvlHandling = 1;
};

}  // namespace nm
