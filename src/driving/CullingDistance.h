#pragma once

#include <array>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// Gives the main camera its draw distance per render layer when the scene starts, so small
// roadside things stop being drawn long before the road does.
class CullingDistance : public Component {
  public:
    static InstanceSlot<CullingDistance> instance;

    Camera* mainCamera = nullptr;
    // Per layer; 0 leaves a layer to the far clip.
    std::array<float, Camera::kLayers> distances{};

  protected:
    void awake() override;
    void start() override;
};

}  // namespace nm
