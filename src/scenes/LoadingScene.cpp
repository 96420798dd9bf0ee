#include "boot/LoadingManager.h"
#include "menu/TimeCounter.h"
#include "platform/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "scenes/BannerBackgrounds.h"
#include "scenes/FakeLoadingBar.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

// The loading routine's two waits, 1.5 s and 5.5 s of game time: the bar is full as it ends.
constexpr double kLoadingSeconds = 7.0;
// The countdown's own length: it comes up this long before the bar is full.
constexpr double kCountdownSeconds = 5.0;

// "Starting in 5 ... 0" under the bar over the last seconds of the wait, so the countdown ends
// as the bar fills and the run loads.
void buildCountdown(UiBuilder& ui, GameObject& panel) {
    GameObject& group = ui.panel(panel, "LoadingCountdown", false);
    Text& caption = ui.label(group, "LoadingCountdownCaption", "Starting in", 32);
    UiBuilder::place(caption.gameObject(), {0.5f, 0.26f}, {}, {400.0f, 44.0f});
    caption.color = {0.7f, 0.76f, 0.86f, 1.0f};
    Text& seconds = ui.label(group, "LoadingCountdownText", "5", 64);
    UiBuilder::place(seconds.gameObject(), {0.5f, 0.19f}, {}, {200.0f, 80.0f});
    seconds.bold = true;
    seconds.color = UiBuilder::kAccent;
    group.addComponent<TimeCounter>().timerText = &seconds;
    tweens::delayedCall(kLoadingSeconds - kCountdownSeconds, [&group] {
        group.setActive(true);
    }).setLink(group);
}

}  // namespace

void buildLoadingScene(Engine& engine) {
    World& world = engine.world();
    UiBuilder ui(world);
    GameObject& canvas = ui.canvas("LoadingCanvas");
    GameObject& panel = ui.panel(canvas, "LoadingPanelIn", false, UiBuilder::kBackdrop);
    ui.label(panel, "LoadingText", "Loading...", 48);
    buildFakeLoadingBar(ui, panel, kLoadingSeconds);
    buildCountdown(ui, panel);
    buildBannerBackgrounds(ui);

    auto& loading = world.create("LoadingManager").addComponent<LoadingManager>();
    loading.LoadingPanelIn = &panel;
}

}  // namespace nm
