#include "menu/AdsPanelLender.h"
#include "platform/GameObject.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"

namespace nm {

// The fortune wheel's page. It is shown by growing it to full scale (the ad manager's wheel
// request), so it stays active at scale 0 until then.
void buildWheelPanel(MenuScene& menu) {
    GameObject& wheel = menuwidgets::page(menu, "WheelPanel", "LUCKY WHEEL");
    wheel.setActive(true);
    wheel.transform().localScale = {0.0f, 0.0f, 0.0f};
    menuwidgets::backButton(menu, wheel, "BackSpin", [&wheel] {
        wheel.transform().localScale = {0.0f, 0.0f, 0.0f};
    });
    menu.adPanels.dailyspinpanel = &wheel;
}

}  // namespace nm
