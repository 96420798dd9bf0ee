#include "ads/AdsManager.h"
#include "menu/MainManager.h"
#include "platform/GameObject.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm {

// The modes page with its description area. The levels mode's card leads to the level list.
void buildModesPanel(MenuScene& menu) {
    MainManager& main = menu.main;
    main.ModesPanel = &menuwidgets::page(menu, "ModesPanel", "SELECT MODE");
    menuwidgets::backButton(menu, *main.ModesPanel, "ModesPanelBack",
                            [&main] { main.ModesPanelBack(); });
    main.AllModeSpecPanel = &menu.ui.panel(*main.ModesPanel, "AllModeSpecPanel");
    menuwidgets::button(
        menu, *main.ModesPanel, "SelectMode1", "CAREER",
        [&main] {
            if (main.ModesPanel) main.ModesPanel->setActive(false);
            main.ShowLevelsPanel();
            if (main.AllModeSpecPanel) main.AllModeSpecPanel->setActive(false);
            main.ShowCurrentLevelSpecsPanel();
            AdsManager::Instance.call("showInterstitialAd",
                                      [](AdsManager& ads) { ads.showInterstitialAd(1, 3); });
        },
        {0.5f, 0.5f}, {420.0f, 260.0f}, menuwidgets::kBlue);
}

}  // namespace nm
