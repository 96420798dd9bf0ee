#include "menu/MainManager.h"
#include "platform/GameObject.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm {

// The garage page and the vehicle display it shows.
void buildGaragePanel(MenuScene& menu) {
    MainManager& main = menu.main;
    main.GaragePanel = &menuwidgets::page(menu, "GaragePanel", "GARAGE");
    menuwidgets::backButton(menu, *main.GaragePanel, "GarageBack",
                            [&main] { main.TopBarBackBtn(); });
    main.VehiclesGrandParent = &menu.ui.panel(*main.GaragePanel, "VehiclesGrandParent", false);
    main.VehiclesParent = &menu.ui.panel(*main.VehiclesGrandParent, "VehiclesParent", false);
}

}  // namespace nm
