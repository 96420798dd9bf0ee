/*
 * Gives the engine's scene manager each scene's id, name and builder function; a further scene
 * needs its own builder and a line here.
 */
#include "scenes/Scenes.h"

#include "platform/Engine.h"
#include "profile/Scene.h"
#include "scenes/SceneContent.h"

namespace nm {

void registerScenes(Engine& engine) {
    auto& scenes = engine.scenes();
    scenes.registerScene(Scene::Splash, "Splash", buildSplashScene);
    scenes.registerScene(Scene::MainMenu, "MainMenu", buildMainMenuScene);
    scenes.registerScene(Scene::Loading, "Loading", buildLoadingScene);
    scenes.registerScene(Scene::Gameplay, "Gameplay", buildGameplayScene);
}

}  // namespace nm
