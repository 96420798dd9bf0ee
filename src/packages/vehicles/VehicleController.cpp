/*
 * Turns the driver's input into a new Rigidbody velocity each physics step. Forward speed is
 * settled first, by braking, easing down from overspeed, pulling or coasting, in that order of
 * priority. Sideways speed follows, because its limit depends on the new forward speed, and the
 * road edges have the last word. Settings are in km/h while the step works in m/s.
 */
#include "packages/vehicles/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/Rigidbody.h"

namespace nm {

namespace {
constexpr float kKmh = 3.6f;
// A car cannot slide sideways faster than this share of its forward speed.
constexpr float kSideShareOfSpeed = 0.5f;
// How hard the road's edge pushes a car back, 1/s.
constexpr float kEdgeStiffness = 5.0f;
}  // namespace

void VehicleController::awake() {
    rigidbody_ = getComponent<Rigidbody>();
    if (!rigidbody_)
        Debug::warning("VehicleController on " + gameObject().name() + " has no Rigidbody");
}

float VehicleController::speed() const {
    return rigidbody_ ? std::max(rigidbody_->velocity().z, 0.0f) * kKmh : 0.0f;
}

float VehicleController::topSpeed() const {
    return maxSpeed + (useNOS ? nosTopSpeed : 0.0f);
}

float VehicleController::steerAngle() const {
    if (!rigidbody_) return 0.0f;
    const Vec3 v = rigidbody_->velocity();
    // Near standstill a tiny sideways speed would swing the angle wildly.
    if (v.z < 0.5f) return 0.0f;
    return std::atan2(v.x, v.z) * 57.29578f;
}

bool VehicleController::frozen() const {
    return !rigidbody_ || rigidbody_->isKinematic();
}

float VehicleController::brakingFactor() const {
    // Level 1 leaves the brakes as they are and level 3 gives 1.4; the floor keeps low values from
    // disabling or reversing them.
    return std::max(0.5f, 1.0f + 0.2f * (highwayBrakingAssistance - 1.0f));
}

float VehicleController::steeringFactor() const {
    return std::max(0.5f, 1.0f + 0.1f * (highwaySteeringAssistance - 1.0f));
}

void VehicleController::fixedUpdate() {
    if (frozen()) return;
    const float dt = static_cast<float>(Time::fixedDeltaTime());
    const float throttle = std::clamp(input.throttle, 0.0f, 1.0f);
    const float brake = std::clamp(input.brake, 0.0f, 1.0f);
    const float steer = std::clamp(input.steer, -1.0f, 1.0f);
    const float top = std::max(topSpeed(), 0.0f) / kKmh;

    Vec3 v = rigidbody_->velocity();
    float forward = v.z;
    if (brake > 0.0f) {
        const float slow = brakeDeceleration * brakingFactor() * brake * dt;
        // Brakes toward zero from either direction and stops there, so braking never makes the car
        // reverse.
        forward = forward > 0.0f ? std::max(0.0f, forward - slow) : std::min(0.0f, forward + slow);
    } else if (forward > top) {
        // Comes before the throttle, so full gas cannot hold a speed left over from nitro. By
        // default, dropping from 220 to 160 km/h takes about 4 s.
        forward = std::max(top, forward - overspeedDeceleration * dt);
    } else if (throttle > 0.0f) {
        // A top speed of zero counts as fully reached, which avoids dividing by it.
        const float fraction = top > 0.0f ? std::max(forward, 0.0f) / top : 1.0f;
        const float pull =
            accelerationCurve.evaluate(fraction) * throttle + (useNOS ? nosAcceleration : 0.0f);
        forward = std::min(top, forward + pull * dt);
    } else {
        // A car moving backward is stopped at once here.
        forward = std::max(0.0f, forward - coastDeceleration * dt);
    }

    const float steerFactor = steeringFactor();
    // A standing car cannot slide, and the default 5 m/s sideways needs at least 10 m/s forward.
    const float sideLimit = std::abs(forward) * kSideShareOfSpeed;
    const float target = std::clamp(steer * sideSpeed * steerFactor, -sideLimit, sideLimit);
    // The cap keeps a long step or a strong response from overshooting the target.
    const float answer = std::min(1.0f, steerResponse * steerFactor * dt);
    float side = v.x + (target - v.x) * answer;
    const float x = gameObject().position().x;
    // Being 0.2 m outside forces at least 1 m/s back. This follows the side limit, so even a
    // standing car is pushed in.
    if (x < minX) side = std::max(side, (minX - x) * kEdgeStiffness);
    if (x > maxX) side = std::min(side, (maxX - x) * kEdgeStiffness);

    rigidbody_->setVelocity({side, 0.0f, forward});
}

}  // namespace nm
