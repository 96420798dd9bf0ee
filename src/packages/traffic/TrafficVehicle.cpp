/*
 * Keeps one traffic car moving by rewriting its Rigidbody velocity each physics step. Placing the
 * car sets its lane, heading and cruise speed, and the steps after that steer toward those values,
 * so a knock fades out gradually. Without a Rigidbody the car counts as frozen.
 */
#include "packages/traffic/TrafficVehicle.h"

#include <algorithm>

#include "packages/traffic/VehicleFactory.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace nm {

namespace {
constexpr float kKmh = 3.6f;
// How firmly a car steers back to its lane centre, 1/s, and how fast it may slide there, m/s.
constexpr float kLaneReturn = 1.5f;
constexpr float kMaxSideSpeed = 2.5f;
}  // namespace

void TrafficVehicle::awake() {
    rigidbody_ = getComponent<Rigidbody>();
    auto* box = getComponent<BoxCollider>();
    size = box ? box->size() : VehicleFactory::kCarSize;
}

void TrafficVehicle::placeAt(int newLane, float newLaneX, int newDirection, float z,
                             float cruiseKmh) {
    lane = newLane;
    laneX = newLaneX;
    direction = newDirection >= 0 ? 1 : -1;
    cruiseSpeed = cruiseKmh;
    // A recycled car counts as a new one, so the record of the player's last pass is dropped.
    pass = {};
    Transform& t = transform();
    // Height is kept. laneX is a local x here but is compared with the world x in fixedUpdate, so
    // the two agree only under a parent with no sideways offset.
    t.localPosition = {laneX, t.localPosition.y, z};
    t.localEulerAngles = {0.0f, direction > 0 ? 0.0f : 180.0f, 0.0f};
    if (rigidbody_) rigidbody_->setVelocity({0.0f, 0.0f, direction * cruiseSpeed / kKmh});
}

bool TrafficVehicle::frozen() const {
    return !rigidbody_ || rigidbody_->isKinematic();
}

void TrafficVehicle::fixedUpdate() {
    if (frozen()) return;
    const float dt = static_cast<float>(Time::fixedDeltaTime());
    const Vec3 v = rigidbody_->velocity();
    const float target = direction * cruiseSpeed / kKmh;
    const float step = acceleration * dt;
    // The min and max stop the speed exactly at the target instead of swinging around it.
    const float forward =
        v.z < target ? std::min(target, v.z + step) : std::max(target, v.z - step);
    // One metre off centre gives 1.5 m/s back; from about 1.7 m the cap holds.
    const float side = std::clamp((laneX - gameObject().position().x) * kLaneReturn, -kMaxSideSpeed,
                                  kMaxSideSpeed);
    rigidbody_->setVelocity({side, 0.0f, forward});
}

}  // namespace nm
