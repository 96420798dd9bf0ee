#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "profile/Scene.h"
#include "scenes/SceneContent.h"
#include "scenes/StageLooks.h"
#include "scenes/UiBuilder.h"

namespace nm {

void buildGameplayScene(Engine& engine) {
    World& world = engine.world();
    UiBuilder ui(world);
    GameObject& canvas = ui.canvas("GameplayCanvas");
    Text& title = ui.label(canvas, "Title", "Gameplay", 64);
    UiBuilder::place(title.gameObject(), {0.5f, 0.9f}, {}, {600.0f, 90.0f});
    Button& home =
        ui.button(canvas, "Home", "Home", [] { SceneManager::LoadScene(Scene::MainMenu); });
    UiBuilder::place(home.gameObject(), {0.1f, 0.1f}, {}, {240.0f, 90.0f});
    home.gameObject().addComponent<BackKey>();

    // The stage's road as the camera rig first sees it; the driving layer moves it on.
    WorldView& view = engine.worldView();
    view.camera = WorldCamera{};
    view.environment =
        StageLooks::environment(engine.prefs().getInt(PrefKeys::CURRENT_STAGE_SELECTED_PP, 1));

    auto& music = world.create("Music").addComponent<AudioSource>();
    music.clip = ClipSynth::music();
    music.setLoop(true);
    music.setVolume(0.2f);
    music.playOnAwake = true;
}

}  // namespace nm
