#include "boot/LoadingManager.h"
#include "platform/Engine.h"
#include "scenes/BannerBackgrounds.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace nm {

void buildLoadingScene(Engine& engine) {
    World& world = engine.world();
    UiBuilder ui(world);
    GameObject& canvas = ui.canvas("LoadingCanvas");
    GameObject& panel = ui.panel(canvas, "LoadingPanelIn", false, UiBuilder::kBackdrop);
    ui.label(panel, "LoadingText", "Loading...", 48);
    buildBannerBackgrounds(ui);

    auto& loading = world.create("LoadingManager").addComponent<LoadingManager>();
    loading.LoadingPanelIn = &panel;
}

}  // namespace nm
