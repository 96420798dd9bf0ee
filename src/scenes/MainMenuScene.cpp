#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/Scene.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiPalette.h"

namespace nm {

void buildMainMenuScene(Engine& engine) {
    World& world = engine.world();
    UiBuilder ui(world);
    GameObject& canvas = ui.canvas("MainMenuCanvas");
    ui.backdrop(canvas, UiPalette::kBackground);
    Text& title = ui.label(canvas, "Title", "NEAR MISS", 128);
    title.bold = true;
    title.color = UiPalette::kAccent;
    UiBuilder::place(title.gameObject(), {0.5f, 1.0f}, {0.0f, -220.0f}, {1400.0f, 180.0f});
    Button& play =
        ui.button(canvas, "Btn_Play", "Play", [] { SceneManager::LoadScene(Scene::Loading); });
    UiBuilder::place(play.gameObject(), {0.5f, 0.5f}, {0.0f, -120.0f}, {480.0f, 140.0f});

    auto& music = world.create("Music").addComponent<AudioSource>();
    music.clip = ClipSynth::music();
    music.setLoop(true);
    music.setVolume(0.6f);
    music.playOnAwake = true;
}

}  // namespace nm
