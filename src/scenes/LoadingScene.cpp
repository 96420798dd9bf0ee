#include "platform/Engine.h"
#include "platform/ui/Text.h"
#include "profile/LoadingManager.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiPalette.h"

namespace nm {

void buildLoadingScene(Engine& engine) {
    World& world = engine.world();
    UiBuilder ui(world);
    GameObject& canvas = ui.canvas("LoadingCanvas");
    GameObject& panel = ui.panel(canvas, "LoadingPanelIn", false);
    ui.backdrop(panel, UiPalette::kBackground);
    Text& text = ui.label(panel, "LoadingText", "Loading...", 64);
    text.bold = true;
    UiBuilder::place(text.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {1200.0f, 100.0f});

    auto& loading = world.create("LoadingManager").addComponent<LoadingManager>();
    loading.LoadingPanelIn = &panel;
}

}  // namespace nm
