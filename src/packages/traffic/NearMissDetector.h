#pragma once

#include <vector>

#include "platform/Math.h"

namespace nm {

struct RacerSettings;
class TrafficVehicle;

// Follows the player past each traffic car. A pass starts when the cars' ends begin to overlap
// along the road and ends when the player's front is clear of the car's rear; it is a near miss
// when the sides came within the near-miss distance, the cars never touched and the player was
// fast enough. A car that passes the player from behind is no near miss.
class NearMissDetector {
  public:
    // Returns how many passes ended as near misses in this step.
    static int update(Vec3 playerPosition, Vec3 playerSize, float playerSpeed,
                      const std::vector<TrafficVehicle*>& vehicles, const RacerSettings& settings);
};

}  // namespace nm
