#pragma once

#include <vector>

#include "platform/Math.h"

namespace nm {

class Button;
class GameObject;
class World;

struct UiHit {
    // The top-most object under the point that takes pointer hits; null when none does.
    GameObject* object = nullptr;
    // The enabled button on that object or its nearest ancestor with one; null when the hit
    // object belongs to no button (the touch is then blocked, not passed further down).
    Button* button = nullptr;
};

// Finds what a touch lands on. Draw order: canvas roots by sort order (tree order among
// equals), then each canvas's tree in order, a parent before its children and earlier
// siblings before later ones; the last drawn object under the point is on top. An object
// takes hits while it is active and carries an enabled Image or Text with raycastTarget set, or
// an enabled Slider or Scrollbar.
class UiHitTest {
  public:
    static UiHit at(const World& world, Vec2 screenPoint, Vec2 screenSize);
    // Every UI object in draw order, active or not (the renderer's list).
    static std::vector<GameObject*> drawOrder(const World& world);
};

}  // namespace nm
