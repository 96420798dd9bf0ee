#include "boot/LoadingManager.h"
#include "platform/Engine.h"
#include "scenes/BannerBackgrounds.h"
#include "scenes/FakeLoadingBar.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

// The loading routine's two waits, 1.5 s and 5.5 s of game time: the bar is full as it ends.
constexpr double kLoadingSeconds = 7.0;

}  // namespace

void buildLoadingScene(Engine& engine) {
    World& world = engine.world();
    UiBuilder ui(world);
    GameObject& canvas = ui.canvas("LoadingCanvas");
    GameObject& panel = ui.panel(canvas, "LoadingPanelIn", false, UiBuilder::kBackdrop);
    ui.label(panel, "LoadingText", "Loading...", 48);
    buildFakeLoadingBar(ui, panel, kLoadingSeconds);
    buildBannerBackgrounds(ui);

    auto& loading = world.create("LoadingManager").addComponent<LoadingManager>();
    loading.LoadingPanelIn = &panel;
}

}  // namespace nm
