#include "ads/AdsManager.h"
#include "boot/SplashScreen.h"
#include "platform/Engine.h"
#include "platform/audio/ClipSynth.h"
#include "platform/ui/Text.h"
#include "profile/DesktopSettings.h"
#include "scenes/AdsManagerPanels.h"
#include "scenes/FirstLoadingBar.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"
#include "telemetry/CrashReportingStarter.h"
#include "telemetry/RemoteConfigManager.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

// The splash waits as long as the first loading bar fills, both in game time, so the menu
// opens as the bar completes and both stand still together while anything holds the clock.
constexpr float kSplashWaitSeconds = 15.0f;

// The app-wide components live on their own objects, created once here and kept across loads.
void buildAppWideObjects(World& world) {
    world.create("CrashReportingStarter").addComponent<CrashReportingStarter>();
    buildAdsManagerPanels(world, world.create("AdsManager").addComponent<AdsManager>());
    world.create("RemoteConfigManager").addComponent<RemoteConfigManager>();
    GameObject& analytics = world.create("VersionCode");
    analytics.setSurvivesLoads(true);
    analytics.addComponent<VersionCode>();
    world.create("DesktopSettings").addComponent<DesktopSettings>();
}

}  // namespace

void buildSplashScene(Engine& engine) {
    // The sounds are made while the splash shows, so that no later scene waits for them.
    ClipSynth::startMaking();
    World& world = engine.world();
    buildAppWideObjects(world);

    UiBuilder ui(world);
    GameObject& canvas = ui.canvas("SplashCanvas");
    GameObject& art = ui.panel(canvas, "SplashScreenImg", true, UiBuilder::kBackdrop);
    Text& title = ui.label(art, "Title", "NEAR MISS", 160);
    title.color = UiBuilder::kAccent;
    title.bold = true;

    auto& splash = world.create("SplashScreen").addComponent<SplashScreen>();
    splash.WaitTime = kSplashWaitSeconds;
    splash.SplashScreenImg = &art;
    buildFirstLoadingBar(world, splash);
}

}  // namespace nm
