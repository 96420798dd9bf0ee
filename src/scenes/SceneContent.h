#pragma once

namespace nm {

class Engine;

// One builder per scene, each in its own file.
void buildSplashScene(Engine& engine);
void buildMainMenuScene(Engine& engine);
void buildLoadingScene(Engine& engine);
void buildGameplayScene(Engine& engine);

}  // namespace nm
