#pragma once

#include <optional>

#include "platform/Math.h"
#include "platform/Transform.h"

namespace nm {

class GameObject;

// An axis-aligned rectangle: its corner with the smallest coordinates, then its size.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Half-open: the right and bottom edges belong to the next rectangle.
    bool contains(Vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

// Where UI objects land on the screen. A canvas root (a UI object whose parent is not one)
// covers the whole screen, divided by its CanvasScaler's factor; each object below it is
// placed inside its parent's rect by its anchors, pivot, anchored position and size, and
// scaled about its pivot by its transform's scale. Rotation is left to the renderer.
// UI space has y up, as anchored positions do; screen pixels have the origin at the top-left
// and y down, as windows and touches report them.
class RectLayout {
  public:
    // Pure: the rect of a child inside its parent's rect, both in the parent's units, y up.
    static UiRect place(const UiRect& parent, const RectTransform& rect);

    // The object's rect in screen pixels; nullopt for an object without a RectTransform.
    static std::optional<UiRect> screenRect(const GameObject& object, Vec2 screenSize);

    // The scale factor of the canvas the object belongs to (1 without a scaler).
    static float canvasScale(const GameObject& object, Vec2 screenSize);

    // The root of the object's UI tree, or null for an object without a RectTransform.
    static const GameObject* canvasRoot(const GameObject& object);
};

}  // namespace nm
