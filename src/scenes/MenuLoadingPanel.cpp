/*
 * Builds the layers that cover the menu as the scene is left, all directly under the canvas, and
 * hands MainManager a pointer to each.
 */
#include "menu/MainManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm {

// The loading overlay and the full-screen fade and black image used when leaving the scene.
void buildLoadingPanel(MenuScene& menu) {
    MainManager& main = menu.main;
    GameObject& loading = menu.ui.panel(menu.canvas, "LoadingPanel", false, UiBuilder::kBackdrop);
    menuwidgets::label(menu, loading, "LoadingPanelText", "Loading...", 56, {0.5f, 0.5f}, {},
                       {800.0f, 90.0f});
    main.LoadingPanel = &loading;

    GameObject& fade = menu.ui.panel(menu.canvas, "LoadingFade", false);
    Image& fadeImage = fade.addComponent<Image>();
    // Black at alpha 0: even once its object is active, nothing is seen until the alpha is raised.
    fadeImage.color = {0.0f, 0.0f, 0.0f, 0.0f};
    main.LoadingFade = &fadeImage;
    main.BlackImage = &menu.ui.panel(menu.canvas, "BlackImage", false, {0.0f, 0.0f, 0.0f, 1.0f});
}

}  // namespace nm
