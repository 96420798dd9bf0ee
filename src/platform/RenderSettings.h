#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"
#include "platform/Math.h"

namespace nm {

// The scene's fog, reached through `current` by whatever sets the look of the scene.
class RenderSettings : public Component {
  public:
    static InstanceSlot<RenderSettings> current;

    bool fog = true;
    Color fogColor{0.75f, 0.85f, 0.95f, 1.0f};
    // Fog begins this far from the camera and hides everything from the end on, metres.
    float fogStartDistance = 80.0f;
    float fogEndDistance = 320.0f;

  protected:
    void awake() override { current.set(this); }
};

}  // namespace nm
