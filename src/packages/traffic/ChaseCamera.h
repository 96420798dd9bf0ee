#pragma once

#include "platform/Component.h"

namespace nm {

// Rides behind and above the player's car, sliding after it sideways and easing its field of
// view toward `fieldOfView` (the nitro widens it). Runs after the frame's updates.
class ChaseCamera : public Component {
  public:
    // The car followed; the spawned player when not set.
    GameObject* target = nullptr;
    float distance = 7.0f;
    float height = 3.0f;
    // How quickly the camera catches up sideways and with the field of view, 1/s.
    float followSharpness = 8.0f;
    float fieldOfViewSharpness = 4.0f;
    // Degrees the camera aims for.
    float fieldOfView = 50.0f;

    float currentFieldOfView() const { return currentFieldOfView_; }
    // Jolts the camera by up to `strength` metres, dying away over `seconds` of game time.
    void shake(float strength, float seconds);
    bool shaking() const { return shakeLeft_ > 0.0f; }

  protected:
    void awake() override;
    void lateUpdate() override;

  private:
    float currentFieldOfView_ = 50.0f;
    float shakeStrength_ = 0.0f;
    float shakeSeconds_ = 0.0f;
    float shakeLeft_ = 0.0f;
};

}  // namespace nm
