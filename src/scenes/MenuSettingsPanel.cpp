#include "menu/MainManager.h"
#include "platform/GameObject.h"
#include "scenes/DesktopSettingsRows.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"

namespace nm {

// The settings page.
void buildSettingsPanel(MenuScene& menu) {
    MainManager& main = menu.main;
    main.SettingsPanel = &menuwidgets::page(menu, "SettingsPanel", "SETTINGS");
    DesktopSettingsRows::add(menu.ui, *main.SettingsPanel, {0.5f, 0.66f}, 0.15f);
    menuwidgets::backButton(menu, *main.SettingsPanel, "SettingBack",
                            [&main] { main.SettingBack(); });
}

}  // namespace nm
