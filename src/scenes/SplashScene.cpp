#include "ads/AdsManager.h"
#include "boot/SplashScreen.h"
#include "platform/Engine.h"
#include "platform/audio/ClipSynth.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/DesktopSettings.h"
#include "scenes/AdsManagerPanels.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"
#include "telemetry/CrashReportingStarter.h"
#include "telemetry/RemoteConfigManager.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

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
    GameObject& offline = ui.panel(canvas, "InternetImage", false, UiBuilder::kDim);
    Text& offlineText = ui.label(offline, "InternetMessage", "No internet connection", 48);
    UiBuilder::place(offlineText.gameObject(), {0.5f, 0.6f}, {}, {900.0f, 80.0f});
    GameObject& message = ui.panel(offline, "checkInternet", false);
    Text& retryText =
        ui.label(message, "checkInternetMessage", "Still no connection. Try again later.", 36);
    UiBuilder::place(retryText.gameObject(), {0.5f, 0.5f}, {}, {900.0f, 60.0f});

    auto& splash = world.create("SplashScreen").addComponent<SplashScreen>();
    splash.SplashScreenImg = &art;
    splash.InternetImage = &offline;
    splash.checkInternet = &message;
    Button& retry = ui.button(offline, "tryAgain", "Retry", [&splash] { splash.tryAgain(); });
    UiBuilder::place(retry.gameObject(), {0.5f, 0.35f}, {}, {320.0f, 96.0f});
}

}  // namespace nm
