#pragma once

#include "platform/Math.h"

namespace nm {

class GameObject;
class UiBuilder;

// The desktop rows of a settings page: Fullscreen, Vsync and Window (size), one button each,
// stacked downwards from `top` (the anchor of the first row) by `step`. Any settings page calls
// it: the pause menu's today, the main menu's settings panel when it is built.
class DesktopSettingsRows {
  public:
    static void add(UiBuilder& ui, GameObject& page, Vec2 top, float step);
};

}  // namespace nm
