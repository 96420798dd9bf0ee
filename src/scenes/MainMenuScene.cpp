/*
 * Sets up the main menu scene over two frames. The controllers are created first, because the
 * panel builders receive them by reference and fill in their fields. The background and the pages
 * up to the level list are built at once; the dialogs, top bar and overlays follow in a callback
 * on the next frame. Both halves work on one shared MenuScene, and since panels are drawn in build
 * order, moving a call also changes what covers what.
 */
#include <memory>

#include "menu/AdsPanelLender.h"
#include "menu/LevelSelectionLoadingScreen.h"
#include "menu/LevelSelectionManager.h"
#include "menu/MainManager.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "scenes/BannerBackgrounds.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

// The road that runs under the menu: a dark band with its lane marks.
void buildBackground(MenuScene& menu) {
    GameObject& background =
        menu.ui.panel(menu.canvas, "MenuBackground", true, UiBuilder::kBackdrop);
    Image& road = menuwidgets::plate(menu, background, "MenuRoad", {0.5f, 0.0f}, {0.0f, 170.0f},
                                     {2400.0f, 340.0f}, {0.13f, 0.14f, 0.17f, 1.0f});
    road.sprite.clear();
    for (int i = 0; i < 8; ++i) {
        // Marks are 160 wide on a 300 step, which leaves gaps of 140. Their offsets run from 120
        // for i = 0 to 2220 for i = 7, inside the 2400 wide band.
        Image& mark = menuwidgets::plate(
            menu, road.gameObject(), "MenuRoadMark" + std::to_string(i), {0.0f, 0.5f},
            {120.0f + 300.0f * i, 0.0f}, {160.0f, 16.0f}, {0.95f, 0.85f, 0.4f, 0.8f});
        mark.raycastTarget = false;
    }
}

// The panels after the level list, in draw order.
void buildMenuDialogs(MenuScene& menu) {
    buildStorePanel(menu);
    buildSettingsPanel(menu);
    buildProfilePanel(menu);
    buildWheelPanel(menu);
    buildDailyCalendarPanel(menu);
    buildTopBar(menu);
    buildMessagePanels(menu);
    buildQuitPanel(menu);
    buildLoadingPanel(menu);
    buildCrossPromotionPanel(menu);
    buildTutorial(menu);
    if (menu.engine.services().debugActions) buildDebugPanel(menu);
    buildBannerBackgrounds(menu.ui);
}

// What the panel builders share, kept alive until the build's last step.
struct MenuBuild {
    MenuBuild(Engine& engine, MainManager& main, LevelSelectionManager& levels,
              AdsPanelLender& adPanels)
        : ui(engine.world()), menu{engine, engine.world(), ui,      ui.canvas("MainMenuCanvas"),
                                   main,   levels,         adPanels} {}
    // Must stay declared before menu: members are initialised in declaration order, and menu both
    // keeps a reference to ui and calls it to make the canvas.
    UiBuilder ui;
    MenuScene menu;
};

}  // namespace

void buildMainMenuScene(Engine& engine) {
    World& world = engine.world();
    auto& main = world.create("MainManager").addComponent<MainManager>();
    auto& levels = world.create("LevelSelectionManager").addComponent<LevelSelectionManager>();
    world.create("LevelSelectionLoadingScreen").addComponent<LevelSelectionLoadingScreen>();
    auto& adPanels = world.create("AdsPanelLender").addComponent<AdsPanelLender>();
    main.MainCameraTarget = &world.create("MainCameraTarget");
    // The next-frame callback holds a copy of this pointer, so the build data outlives this
    // function. It goes once that callback is released, so a button's handler must capture a
    // controller, not menu or ui.
    auto build = std::make_shared<MenuBuild>(engine, main, levels, adPanels);
    MenuScene& menu = build->menu;

    buildBackground(menu);
    buildHomePanel(menu);
    buildGaragePanel(menu);
    buildModesPanel(menu);
    buildStagesPanel(menu);
    buildLevelsPanel(menu);
    // About half of the menu's objects: the rest, and every creation call, in the next frame.
    engine.scenes().buildNextFrame([build](Engine&) { buildMenuDialogs(build->menu); });
}

}  // namespace nm
