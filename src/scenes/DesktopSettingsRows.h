#pragma once

namespace nm {

class GameObject;
class SettingsRows;

// The desktop row of a settings page: Fullscreen, Vsync and Window (size), a button each, after
// the page's other rows. The menu's settings panel and a run's pause settings both add it.
class DesktopSettingsRows {
  public:
    static void add(SettingsRows& rows, GameObject& page);
};

}  // namespace nm
