#pragma once

#include "platform/Component.h"

namespace nm {

class World;

// Marks a button as what the back key presses (Esc in the window, the back button on a phone):
// of all shown and pressable marked buttons, the one drawn on top gets the click, so an open
// dialog's close button wins over the screen behind it. A panel scaled to nothing is not shown.
class BackKey : public Component {
  public:
    // Clicks the top-most marked button; false when none can be pressed.
    static bool press(const World& world);
};

}  // namespace nm
