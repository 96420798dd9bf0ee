#include "menu/MainManager.h"
#include "platform/GameObject.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm {

// The debug actions of test builds, in a strip at the bottom of the menu. Built only with the
// command line's debug flag, so a player's menu has none of them.
void buildDebugPanel(MenuScene& menu) {
    using namespace menuwidgets;
    MainManager& main = menu.main;
    GameObject& panel = menu.ui.panel(menu.canvas, "DebugPanel");
    UiBuilder::place(panel, {0.5f, 0.0f}, {0.0f, 40.0f}, {1900.0f, 70.0f});
    const struct {
        const char* name;
        const char* caption;
        std::function<void()> action;
    } actions[] = {
        {"Debugger", "Ad debugger", [&main] { main.Debugger(); }},
        {"Maxdebug", "Max debugger", [&main] { main.Maxdebug(); }},
        {"_GIveFakeXP", "+55000 XP", [&main] { main._GIveFakeXP(); }},
        {"DTIncreaseLevel", "Level +1", [&main] { main.DTIncreaseDecreaseLevel(1); }},
        {"DTDecreaseLevel", "Level -1", [&main] { main.DTIncreaseDecreaseLevel(-1); }},
        {"UnlockAllGame", "Unlock all", [&main] { main.UnlockAllGame(); }},
        {"ClearAllSavedData", "Clear profile", [&main] { main.ClearAllSavedData(); }},
    };
    float x = 1.0f / 14.0f;
    for (const auto& a : actions) {
        button(menu, panel, a.name, a.caption, a.action, {x, 0.5f}, {250.0f, 64.0f}, kRed);
        x += 2.0f / 14.0f;
    }
}

}  // namespace nm
