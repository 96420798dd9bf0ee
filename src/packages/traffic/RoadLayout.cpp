/*
 * Turns a position across the road into a lane, and finds the player's default lane.
 */
#include "packages/traffic/RoadLayout.h"

#include <algorithm>
#include <cmath>

namespace nm {

int RoadLayout::laneAt(float x) const {
    // Inverts laneCenter(): with four 3.6 m lanes x = 2 gives about 2.06, so lane 2. Positions off
    // the road clamp to the outer lanes.
    const int lane = static_cast<int>(std::lround(x / laneWidth + (laneCount - 1) * 0.5f));
    return std::clamp(lane, 0, std::max(laneCount - 1, 0));
}

int RoadLayout::firstOwnLane() const {
    for (int lane = 0; lane < laneCount; ++lane) {
        if (!isOncomingLane(lane)) return lane;
    }
    return 0;
}

}  // namespace nm
