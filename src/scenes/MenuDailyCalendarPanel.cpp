#include "ads/AdsManager.h"
#include "menu/AdsPanelLender.h"
#include "platform/GameObject.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"

namespace nm {

// The seven-day reward calendar's page, shown and closed by the ad manager.
void buildDailyCalendarPanel(MenuScene& menu) {
    GameObject& calendar = menuwidgets::page(menu, "DailyRewardsPanel", "DAILY REWARDS");
    menuwidgets::backButton(menu, calendar, "Dailyrewards_back", [] {
        AdsManager::Instance.call("Dailyrewards_back",
                                  [](AdsManager& ads) { ads.Dailyrewards_back(); });
    });
    menu.adPanels.dailyrewardspanel = &calendar;
}

}  // namespace nm
