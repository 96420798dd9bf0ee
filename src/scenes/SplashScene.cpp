#include "ads/AdsManager.h"
#include "platform/Engine.h"
#include "profile/SplashScreen.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"
#include "telemetry/RemoteConfigManager.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

// The app-wide components live on their own objects, created once here and kept across loads.
void buildAppWideObjects(World& world) {
    world.create("AdsManager").addComponent<AdsManager>();
    world.create("RemoteConfigManager").addComponent<RemoteConfigManager>();
    GameObject& analytics = world.create("VersionCode");
    analytics.setSurvivesLoads(true);
    analytics.addComponent<VersionCode>();
}

}  // namespace

void buildSplashScene(Engine& engine) {
    World& world = engine.world();
    buildAppWideObjects(world);

    UiBuilder ui(world);
    GameObject& canvas = ui.canvas("SplashCanvas");
    GameObject& art = ui.panel(canvas, "SplashScreenImg");
    ui.label(art, "Title", "NEAR MISS", 96);
    GameObject& offline = ui.panel(canvas, "InternetImage", false);
    ui.label(offline, "InternetMessage", "No internet connection", 48);
    GameObject& message = ui.panel(offline, "checkInternet", false);
    ui.label(message, "checkInternetMessage", "Still no connection. Try again later.", 36);

    auto& splash = world.create("SplashScreen").addComponent<SplashScreen>();
    splash.SplashScreenImg = &art;
    splash.InternetImage = &offline;
    splash.checkInternet = &message;
    ui.button(offline, "tryAgain", "Retry", [&splash] { splash.tryAgain(); });
}

}  // namespace nm
