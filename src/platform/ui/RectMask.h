#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/RectLayout.h"

namespace nm {

// Clips what lies below its object to the object's rect: nothing outside it is drawn or takes
// touches (a scrolled list inside its viewport).
class RectMask : public Component {
  public:
    // The screen rect `object` is clipped to by the masks above it (nested masks intersect);
    // nothing when no mask is above it.
    static std::optional<UiRect> clipOf(const GameObject& object, Vec2 screenSize);
};

}  // namespace nm
