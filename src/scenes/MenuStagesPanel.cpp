#include "menu/MainManager.h"
#include "platform/GameObject.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm {

// The stages page and the panel of its start button.
void buildStagesPanel(MenuScene& menu) {
    MainManager& main = menu.main;
    main.StagesPanel = &menuwidgets::page(menu, "StagesPanel", "SELECT STAGE");
    menuwidgets::backButton(menu, *main.StagesPanel, "StagesPanelBack",
                            [&main] { main.StagesPanelBack(); });
    main.StartGameButtonPanel = &menu.ui.panel(*main.StagesPanel, "StartGameButtonPanel", false);
}

}  // namespace nm
