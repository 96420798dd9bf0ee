#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "profile/Scene.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace nm {

void buildMainMenuScene(Engine& engine) {
    UiBuilder ui(engine.world());
    GameObject& canvas = ui.canvas("MainMenuCanvas");
    ui.label(canvas, "Title", "NEAR MISS", 96);
    ui.button(canvas, "Btn_Play", "Play", [] { SceneManager::LoadScene(Scene::Loading); });
}

}  // namespace nm
