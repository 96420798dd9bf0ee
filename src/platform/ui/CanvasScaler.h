#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace nm {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Sits on a canvas root and decides how many screen pixels one UI unit covers.
class CanvasScaler : public Component {
  public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // The screen the layout was made for (ScaleWithScreenSize).
    Vec2 referenceResolution{800.0f, 600.0f};
    // 0 follows the width, 1 the height, between blends them in log space (ScaleWithScreenSize).
    float matchWidthOrHeight = 0.0f;
    // Pixels per unit in ConstantPixelSize mode.
    float constantScaleFactor = 1.0f;

    // A degenerate screen or reference size gives 1, so the layout never collapses.
    float scaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace nm
