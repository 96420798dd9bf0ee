#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "profile/Scene.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace nm {

void buildGameplayScene(Engine& engine) {
    UiBuilder ui(engine.world());
    GameObject& canvas = ui.canvas("GameplayCanvas");
    ui.label(canvas, "Title", "Gameplay", 64);
    ui.button(canvas, "Home", "Home", [] { SceneManager::LoadScene(Scene::MainMenu); });
}

}  // namespace nm
