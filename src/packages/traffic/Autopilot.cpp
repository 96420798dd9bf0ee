/*
 * Steers a vehicle through traffic by writing its input each physics step. It first measures, for
 * each lane, the seconds until the nearest car ahead would be met and whether a car is alongside;
 * from these it keeps or changes its target lane, and last it sets steering, throttle and brake.
 * The per-lane figures are rebuilt each step and must be ready before the aim or the lane choice
 * reads them.
 */
#include "packages/traffic/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "packages/traffic/GameplayModeHandler.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/traffic/TrafficVehicle.h"
#include "packages/vehicles/VehicleController.h"
#include "platform/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace nm {

namespace {
constexpr float kOpenRoad = 1000.0f;  // seconds: nothing ahead
// Length of a car and the room wanted in front of and behind it before moving beside one, m.
constexpr float kCarLength = 4.4f;
constexpr float kSideRoom = 4.0f;
}  // namespace

void Autopilot::awake() {
    if (!vehicle) vehicle = getComponent<VehicleController>();
}

bool Autopilot::allowed(int lane) const {
    const RoadLayout& road = GameplayModeHandler::activeRoad();
    return lane >= 0 && lane < road.laneCount && !(keepToOwnSide && road.isOncomingLane(lane));
}

float Autopilot::aimIn(int lane) const {
    const RoadLayout& road = GameplayModeHandler::activeRoad();
    const float centre = road.laneCenter(lane);
    if (lineHug == 0.0f) return centre;
    const auto ahead = [&](int other) {
        return other >= 0 && other < road.laneCount ? timeAhead_[static_cast<size_t>(other)]
                                                    : kOpenRoad;
    };
    // Shifts the aim to lower x when lane - 1 has less time ahead than lane + 1, otherwise to
    // higher x. A lane past the edge counts as open road.
    return centre + (ahead(lane - 1) < ahead(lane + 1) ? -lineHug : lineHug);
}

void Autopilot::measureLanes(float z, float speed) {
    const RoadLayout& road = GameplayModeHandler::activeRoad();
    timeAhead_.assign(static_cast<size_t>(road.laneCount), kOpenRoad);
    blockedBeside_.assign(static_cast<size_t>(road.laneCount), false);
    auto* traffic = TrafficSpawner::instance.get();
    if (!traffic) return;
    for (const TrafficVehicle* car : traffic->vehicles()) {
        if (!car->isActiveAndEnabled()) continue;
        const Vec3 at = car->gameObject().position();
        const int lane = road.laneAt(at.x);
        const float dz = at.z - z;
        const size_t i = static_cast<size_t>(lane);
        // Counts cars in front and behind alike, up to 8.4 m between positions.
        if (std::abs(dz) < kCarLength + kSideRoom) blockedBeside_[i] = true;
        if (dz <= -kCarLength) continue;
        const float carSpeed = car->rigidbody() ? car->rigidbody()->velocity().z : 0.0f;
        const float closing = speed - carSpeed;
        const float gap = std::max(dz - kCarLength, 0.0f);
        // At 30 m/s, a car 24.4 m ahead doing 20 leaves a 20 m gap and 2 s. A car that is not
        // being caught counts as open road, which also avoids dividing by almost nothing.
        const float time = closing > 0.1f ? gap / closing : kOpenRoad;
        timeAhead_[i] = std::min(timeAhead_[i], time);
    }
}

void Autopilot::fixedUpdate() {
    if (!vehicle || vehicle->frozen()) return;
    const RoadLayout& road = GameplayModeHandler::activeRoad();
    const Vec3 at = gameObject().position();
    const Rigidbody* rb = vehicle->rigidbody();
    const Vec3 v = rb ? rb->velocity() : Vec3{};
    measureLanes(at.z, v.z);

    const int current = road.laneAt(at.x);
    // A target that is not allowed gives way to the lane the car is in, or to the first own lane
    // if that is barred too.
    if (!allowed(targetLane_)) targetLane_ = allowed(current) ? current : road.firstOwnLane();
    const auto ahead = [&](int lane) { return timeAhead_[static_cast<size_t>(lane)]; };
    // An oncoming lane is worth taking only when it is far clearer than the own ones.
    const auto worth = [&](int lane) {
        return ahead(lane) - (road.isOncomingLane(lane) ? oncomingPenalty : 0.0f);
    };

    // Only from the middle of a lane is a new one chosen, one lane at a time.
    const bool settled = std::abs(at.x - aimIn(targetLane_)) < 0.4f;
    if (settled && worth(targetLane_) < lookAhead) {
        int best = targetLane_;
        for (int lane : {targetLane_ - 1, targetLane_ + 1}) {
            if (!allowed(lane) || blockedBeside_[static_cast<size_t>(lane)]) continue;
            // The half-second margin stops two nearly equal lanes from trading places at every
            // step.
            if (worth(lane) > worth(best) + 0.5f) best = lane;
        }
        targetLane_ = best;
    }

    const float offset = aimIn(targetLane_) - at.x;
    VehicleInput& input = vehicle->input;
    // Sideways speed damps the turn: 1 m to go at 1 m/s towards it gives 0.8 - 0.3 = 0.5.
    input.steer = std::clamp(offset * 0.8f - v.x * 0.3f, -1.0f, 1.0f);
    // Until the move is over, the car ahead in either lane can be met.
    const float spare = std::min(ahead(current), ahead(targetLane_));
    if (spare < brakeBelow) {
        input.throttle = 0.0f;
        // Braking starts at 0.3 and is full once the spare time is half of brakeBelow or less.
        input.brake = std::clamp(2.0f * (brakeBelow - spare) / brakeBelow, 0.3f, 1.0f);
    } else {
        // Between the two limits the car coasts, with neither throttle nor brake.
        input.throttle = spare < lookAhead ? 0.0f : 1.0f;
        input.brake = 0.0f;
    }
}

}  // namespace nm
