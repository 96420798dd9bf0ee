#pragma once

#include <vector>

#include "driving/CheckpointPosition.h"

namespace nm {

// The checkpoints and the finish of one campaign level.
struct LevelSpawnPoints {
    std::vector<nm::CheckpointPosition> CheckpointPosition;
    // Forward coordinate of the finish; 0 means the level has no finish point.
    int EndDistanceZ = 0;
};

}  // namespace nm
