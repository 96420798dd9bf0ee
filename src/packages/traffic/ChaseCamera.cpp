/*
 * Places the camera in lateUpdate from the followed car's position, then adds any running shake
 * and eases the field of view. shake() only stores strength and duration; lateUpdate spends them
 * in game time, so a stopped clock holds the jolt.
 */
#include "packages/traffic/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "packages/traffic/PlayerVehicleHandler.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace nm {

void ChaseCamera::awake() {
    currentFieldOfView_ = fieldOfView;
}

void ChaseCamera::shake(float strength, float seconds) {
    // The fade in lateUpdate divides by shakeSeconds_, so it must stay positive. An accepted call
    // replaces a running shake rather than adding to it.
    if (seconds <= 0.0f) return;
    shakeStrength_ = strength;
    shakeSeconds_ = seconds;
    shakeLeft_ = seconds;
}

void ChaseCamera::lateUpdate() {
    GameObject* followed = target;
    if (!followed) {
        auto* handler = PlayerVehicleHandler::instance.get();
        followed = handler ? &handler->gameObject() : nullptr;
    }
    if (!followed) return;
    const float dt = static_cast<float>(Time::deltaTime());
    const Vec3 car = followed->position();
    const Vec3 parent = gameObject().parent() ? gameObject().parent()->position() : Vec3{};
    Transform& t = transform();
    // With sharpness 8 a 0.02 s frame closes 16 % of the sideways gap. Capping the share at 1
    // keeps frames over 0.125 s from overshooting the car.
    const Vec3 now = gameObject().position();
    // Along the road the camera keeps its distance exactly; only the sideways slide lags.
    const float x = lerp(now.x, car.x, std::min(1.0f, followSharpness * dt));
    t.localPosition = Vec3{x, car.y + height, car.z - distance} - parent;
    if (shakeLeft_ > 0.0f) {
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        // Two unrelated wobbles, fading out as the shake runs down.
        const float fade = shakeStrength_ * shakeLeft_ / shakeSeconds_;
        const float phase = shakeLeft_ * 60.0f;
        t.localPosition = t.localPosition + Vec3{fade * std::sin(phase * 1.7f),
                                                 fade * std::sin(phase * 2.3f + 1.0f), 0.0f};
    }
    // Pitch along the line from camera to car, in degrees: height 3 and distance 7 give about 23.
    t.localEulerAngles = {std::atan2(height, distance) * 57.29578f, 0.0f, 0.0f};
    currentFieldOfView_ =
        lerp(currentFieldOfView_, fieldOfView, std::min(1.0f, fieldOfViewSharpness * dt));
}

}  // namespace nm
