#pragma once

#include <array>

#include "platform/Component.h"

namespace nm {

// The eye the world is drawn from: its object's placement, a perspective and how far it sees.
// Renderers read it; game code sets the clip and per-layer distances.
class Camera : public Component {
  public:
    static constexpr int kLayers = 32;

    // Vertical, degrees.
    float fieldOfView = 50.0f;
    float nearClipPlane = 0.3f;
    // Nothing beyond it is drawn; 1 or less hides the world behind the panels.
    float farClipPlane = 300.0f;
    // Per render layer; 0 leaves that layer to the far clip.
    std::array<float, kLayers> layerCullDistances{};

    // How far something on `layer` may be and still be drawn.
    float cullDistance(int layer) const;
};

}  // namespace nm
