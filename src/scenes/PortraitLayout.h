#pragma once

#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/Transform.h"

namespace nm {

class GameObject;

// Second placements for a window taller than wide. Each object keeps the placement it had when
// added for a wide window. Placements switch only when the shape does, so motion started on the
// objects in between is left alone.
class PortraitLayout {
  public:
    // By anchor, position and size, as UiBuilder::place takes them.
    void add(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size);
    void apply(bool portrait);

  private:
    struct Entry {
        GameObject* object;
        RectTransform wide;
        RectTransform tall;
    };
    std::vector<Entry> entries_;
    std::optional<bool> applied_;
};

}  // namespace nm
