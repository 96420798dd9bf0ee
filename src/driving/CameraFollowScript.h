#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"
#include "platform/Math.h"

namespace nm {

// Lets the player orbit the camera rig with one finger dragged over the road: across the whole
// width turns it half way round, up the whole height tilts it by 90 degrees (within the rig's
// limits). The interface in `Canvas` hides while the finger drags.
class CameraFollowScript : public Component {
  public:
    static InstanceSlot<CameraFollowScript> instance;

    GameObject* Canvas = nullptr;
    bool can = true;
    // Set while something else has the screen; no drag orbits then.
    bool isInControl = false;
    Vec2 firstPoint;
    Vec2 secondPoint;
    // The orbit, degrees: xAngle turns the rig, yAngle tilts it.
    float xAngle = 0.0f;
    float yAngle = 0.0f;
    float xAngTemp = 0.0f;
    float yAngTemp = 0.0f;

  protected:
    void awake() override;
    void update() override;

  private:
    void showCanvas(bool visible) const;
};

}  // namespace nm
