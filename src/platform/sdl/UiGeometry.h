#pragma once

#include <array>
#include <optional>

#include "platform/Math.h"
#include "platform/ui/RectLayout.h"

namespace nm {

class GameObject;

// Where a UI object lands on the screen with rotation included: RectLayout's placement, with
// each object's z rotation turning it and its children about its pivot.
struct UiQuad {
    // Screen pixels, y down: the rect's bottom-left, bottom-right, top-right, top-left corners.
    std::array<Vec2, 4> corners;
    // Screen pixels per UI unit along the object's own axes (canvas scale times local scales).
    float pixelsPerUnit = 1.0f;
    bool rotated = false;

    UiRect bounds() const;
    // A point of the rect given as fractions of its width and height (0,0 bottom-left).
    Vec2 at(float u, float v) const;
};

class UiGeometry {
  public:
    static std::optional<UiQuad> quad(const GameObject& object, Vec2 screenSize);
};

}  // namespace nm
