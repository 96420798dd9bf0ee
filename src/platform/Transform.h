#pragma once

#include "platform/Math.h"

namespace nm {

// Local placement in the parent's space. Rotation is Euler angles in degrees.
struct Transform {
    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec3 localScale{1.0f, 1.0f, 1.0f};
};

// Placement of a UI object inside its parent rect, as anchors and an offset from them.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};
};

}  // namespace nm
