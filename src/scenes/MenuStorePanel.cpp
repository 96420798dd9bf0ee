#include "menu/MainManager.h"
#include "platform/GameObject.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"

namespace nm {

// The watch-ads store page.
void buildStorePanel(MenuScene& menu) {
    MainManager& main = menu.main;
    main.StorePanel = &menuwidgets::page(menu, "StorePanel", "STORE");
    menuwidgets::backButton(menu, *main.StorePanel, "shopBack", [&main] { main.shopBack(); });
}

}  // namespace nm
