#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/Scene.h"
#include "scenes/BannerBackgrounds.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"
#include "telemetry/StoreLinkConfig.h"
#include "telemetry/UTMCrossPromotionManager.h"
#include "telemetry/UTMManager.h"

namespace nm {
namespace {

// One button per promoted app, each carrying its package name, and a close button.
void buildCrossPromotion(UiBuilder& ui, World& world, GameObject& canvas) {
    GameObject& panel = ui.panel(canvas, "CrossPromotionPanel", false, UiBuilder::kDim);
    Text& heading = ui.label(panel, "CrossPromotionTitle", "More games", 56);
    UiBuilder::place(heading.gameObject(), {0.5f, 0.75f}, {}, {800.0f, 90.0f});
    auto& utm = world.create("UTMManager").addComponent<UTMManager>();
    utm.CrossPromotionPanel = &panel;
    world.create("UTMCrossPromotionManager").addComponent<UTMCrossPromotionManager>();

    float y = 0.55f;
    for (std::string_view package : StoreLinkConfig::promotedPackages) {
        const std::string name(package);
        Button& open = ui.button(panel, "UTM_" + name, name, [&utm, name] { utm.UTM(name); });
        UiBuilder::place(open.gameObject(), {0.5f, y}, {}, {640.0f, 96.0f});
        y -= 0.15f;
    }
    Button& close = ui.button(panel, "CloseUTMCrossPromotion", "Close",
                              [&utm] { utm.CloseUTMCrossPromotion(); });
    UiBuilder::place(close.gameObject(), {0.5f, 0.15f}, {}, {320.0f, 96.0f});
}

}  // namespace

void buildMainMenuScene(Engine& engine) {
    World& world = engine.world();
    UiBuilder ui(world);
    GameObject& canvas = ui.canvas("MainMenuCanvas");
    ui.panel(canvas, "MenuBackground", true, UiBuilder::kBackdrop);
    Text& title = ui.label(canvas, "Title", "NEAR MISS", 128);
    title.color = UiBuilder::kAccent;
    title.bold = true;
    UiBuilder::place(title.gameObject(), {0.5f, 0.75f}, {}, {900.0f, 140.0f});
    Button& play =
        ui.button(canvas, "Btn_Play", "Play", [] { SceneManager::LoadScene(Scene::Loading); });
    UiBuilder::place(play.gameObject(), {0.5f, 0.35f}, {}, {360.0f, 110.0f});
    buildCrossPromotion(ui, world, canvas);

    auto& music = world.create("Music").addComponent<AudioSource>();
    music.clip = ClipSynth::music();
    music.setLoop(true);
    music.setVolume(0.6f);
    music.playOnAwake = true;
    buildBannerBackgrounds(ui);
}

}  // namespace nm
