/*
 * Places the rig on the player each lateUpdate and eases its angles toward the car's heading plus
 * the dragged orbit. Roll is held at zero, and without a player the rig stays where it is.
 */
#include "driving/FollowPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace nm {

InstanceSlot<FollowPlayer> FollowPlayer::instance{"FollowPlayer.instance"};

namespace {

// fmod keeps the sign of its input, so -10 stays -10 and needs the added turn to become 350.
float wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// From `from` toward `to` the short way round.
float lerpAngle(float from, float to, float t) {
    // From 350 to 10 the raw difference is -340, which becomes 20, so the rig turns on through 360
    // instead of back.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return from + delta * t;
}

}  // namespace

void FollowPlayer::awake() {
    instance.set(this);
}

void FollowPlayer::start() {
    Time::setTimeScale(1.0);
}

void FollowPlayer::update() {
    transform().localEulerAngles.z = 0.0f;
}

// Frame times jump about; the rig eases by their running average so it does not shudder.
float FollowPlayer::smoothedDeltaTime(float dt) {
    // The negative start value marks that there is no average yet. Later, a jump from 0.02 to 0.07
    // s moves it only to 0.03.
    smoothDt_ = smoothDt_ < 0.0f ? dt : smoothDt_ + (dt - smoothDt_) * 0.2f;
    return smoothDt_;
}

void FollowPlayer::lateUpdate() {
    if (!player) return;
    const Vec3 parent = gameObject().parent() ? gameObject().parent()->position() : Vec3{};
    transform().localPosition = player->position() - parent;

    // The limit is written back into offset, so dragging past it builds up no hidden surplus.
    offset.x = std::clamp(offset.x, static_cast<float>(low), static_cast<float>(high));
    offset.z = 0.0f;
    const Vec3 car = player->transform().localEulerAngles;
    playerRotation = {wrap360(car.x) + offset.x, wrap360(car.y) + offset.y, 0.0f};

    const float t =
        std::clamp(smoothedDeltaTime(static_cast<float>(Time::deltaTime())) * damping, 0.0f, 1.0f);
    Vec3& angles = transform().localEulerAngles;
    angles.x = lerpAngle(angles.x, playerRotation.x, t);
    angles.y = lerpAngle(angles.y, playerRotation.y, t);
    angles.z = lerpAngle(angles.z, playerRotation.z, t);
}

}  // namespace nm
