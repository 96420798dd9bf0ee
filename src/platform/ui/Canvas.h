#pragma once

#include "platform/Component.h"

namespace nm {

// Marks the root of a UI tree drawn over the screen. Canvases draw in ascending sort order
// (tree order among equals), so a higher order is on top. Every canvas is a screen overlay;
// a Canvas below another UI object has no effect.
class Canvas : public Component {
  public:
    int sortingOrder = 0;
};

}  // namespace nm
