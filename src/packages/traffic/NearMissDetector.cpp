/*
 * Walks each active traffic car through the phases Ahead, Alongside and Behind relative to the
 * player, and counts the passes that end close enough. The phase, the closest gap and the touched
 * flag live on the car, so this class holds no state between steps.
 */
#include "packages/traffic/NearMissDetector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "packages/traffic/RacerSettings.h"
#include "packages/traffic/TrafficVehicle.h"
#include "platform/GameObject.h"

namespace nm {

int NearMissDetector::update(Vec3 playerPosition, Vec3 playerSize, float playerSpeed,
                             const std::vector<TrafficVehicle*>& vehicles,
                             const RacerSettings& settings) {
    using Phase = TrafficVehicle::Pass::Phase;
    int nearMisses = 0;
    for (TrafficVehicle* car : vehicles) {
        if (!car->isActiveAndEnabled()) continue;
        const Vec3 at = car->gameObject().position();
        // Centre distance at which the ends meet: two 4 m cars overlap along the road while dz is
        // between -4 and 4.
        const float reach = 0.5f * (playerSize.z + car->size.z);
        const float dz = at.z - playerPosition.z;
        // Space between the sides: 2 m wide cars with centres 3 m apart leave 1 m. Negative when
        // they overlap across the road.
        const float gap = std::abs(at.x - playerPosition.x) - 0.5f * (playerSize.x + car->size.x);
        TrafficVehicle::Pass& pass = car->pass;
        if (pass.phase == Phase::Unseen) {
            // A car first seen beside or behind the player was not passed by it.
            pass.phase = dz >= reach ? Phase::Ahead : Phase::Behind;
        }
        switch (pass.phase) {
            case Phase::Ahead:
                // Only one phase change happens per step, so a car that jumps from ahead to behind
                // in one step is still Alongside for a step and its gap is recorded.
                if (dz < reach) {
                    pass.phase = Phase::Alongside;
                    pass.closestGap = gap;
                }
                break;
            case Phase::Alongside:
                pass.closestGap = std::min(pass.closestGap, gap);
                if (dz >= reach) {
                    // It pulled away again: the pass starts over.
                    pass = {Phase::Ahead, std::numeric_limits<float>::max(), false};
                } else if (dz <= -reach) {
                    pass.phase = Phase::Behind;
                    // Judged only now, with the smallest gap of the whole pass but the player's
                    // speed at its end.
                    if (!pass.touched && pass.closestGap <= settings.nearMissDistance &&
                        playerSpeed >= settings.nearMissMinimumSpeed) {
                        ++nearMisses;
                    }
                }
                break;
            case Phase::Behind:
                // A car that gets ahead again can be passed, and counted, again.
                if (dz >= reach) pass = {Phase::Ahead, std::numeric_limits<float>::max(), false};
                break;
            case Phase::Unseen:
                break;
        }
    }
    return nearMisses;
}

}  // namespace nm
