#pragma once

#include "platform/Math.h"

namespace nm {

// A checkpoint of a level; only the forward (z) part of its position is used.
struct CheckpointPosition {
    Vec3 SpawnPosition;
    int timeToAdd = 0;  // seconds added to the countdown when the car passes it
};

}  // namespace nm
