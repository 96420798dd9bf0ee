#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/Scene.h"
#include "scenes/BannerBackgrounds.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace nm {

void buildGameplayScene(Engine& engine) {
    UiBuilder ui(engine.world());
    GameObject& canvas = ui.canvas("GameplayCanvas");
    Text& title = ui.label(canvas, "Title", "Gameplay", 64);
    UiBuilder::place(title.gameObject(), {0.5f, 0.9f}, {}, {600.0f, 90.0f});
    Button& home =
        ui.button(canvas, "Home", "Home", [] { SceneManager::LoadScene(Scene::MainMenu); });
    UiBuilder::place(home.gameObject(), {0.1f, 0.1f}, {}, {240.0f, 90.0f});
    buildBannerBackgrounds(ui);
}

}  // namespace nm
