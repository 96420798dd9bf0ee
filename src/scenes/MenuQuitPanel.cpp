/*
 * Builds the dialog that asks before quitting, registers it as the manager's QuitPanel and routes
 * both answers to the manager.
 */
#include "menu/MainManager.h"
#include "platform/GameObject.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm {

// The quit confirmation over a dimmed menu.
void buildQuitPanel(MenuScene& menu) {
    using namespace menuwidgets;
    MainManager& main = menu.main;
    GameObject& panel = dialog(menu, "QuitPanel", "QUIT GAME?", {820.0f, 460.0f});
    main.QuitPanel = &panel;
    // The card is found by the panel's name with "Card" added and dereferenced at once, so
    // renaming the panel means changing this string too.
    GameObject& card = *panel.child("QuitPanelCard");
    label(menu, card, "QuitPanelText", "Leave the road for now?", 38, {0.5f, 0.6f}, {},
          {700.0f, 60.0f})
        .color = kMuted;
    button(
        menu, card, "QuitGame", "Quit", [&main] { main.QuitGame(); }, {0.28f, 0.22f},
        {300.0f, 100.0f}, kRed);
    // BackKey is attached to Stay; Quit gets none.
    button(
        menu, card, "ExitNo", "Stay", [&main] { main.ExitNo(); }, {0.72f, 0.22f}, {300.0f, 100.0f},
        kGreen)
        .gameObject()
        .addComponent<BackKey>();
}

}  // namespace nm
