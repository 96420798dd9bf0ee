#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"
#include "platform/Math.h"

namespace nm {

// The camera rig: sits on the player's car and turns after it, easing toward the car's heading
// plus the orbit the player dragged in `offset` (x pitch, y yaw, degrees).
class FollowPlayer : public Component {
  public:
    static InstanceSlot<FollowPlayer> instance;

    GameObject* player = nullptr;
    float damping = 6.0f;
    Vec3 offset;
    // Pitch limits of the orbit, degrees.
    int low = -10;
    int high = 45;
    // The angles the rig turned toward last.
    Vec3 playerRotation;

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

  private:
    float smoothedDeltaTime(float dt);

    float smoothDt_ = -1.0f;
};

}  // namespace nm
