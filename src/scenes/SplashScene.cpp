#include "ads/AdsManager.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/SplashScreen.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiPalette.h"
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
    ui.backdrop(art, UiPalette::kBackground);
    Text& title = ui.label(art, "Title", "NEAR MISS", 160);
    title.bold = true;
    title.color = UiPalette::kAccent;
    UiBuilder::place(title.gameObject(), {0.5f, 0.5f}, {0.0f, 60.0f}, {1600.0f, 220.0f});
    Text& tagline = ui.label(art, "Tagline", "Weave through traffic. Miss by inches.", 48);
    tagline.color = UiPalette::kMutedText;
    UiBuilder::place(tagline.gameObject(), {0.5f, 0.5f}, {0.0f, -90.0f}, {1600.0f, 70.0f});

    GameObject& offline = ui.panel(canvas, "InternetImage", false);
    ui.backdrop(offline, UiPalette::kDim);
    GameObject& card = ui.panel(offline, "InternetCard");
    ui.backdrop(card, UiPalette::kPanel, "Rounded");
    UiBuilder::place(card, {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 520.0f});
    Text& offlineText = ui.label(card, "InternetMessage", "No internet connection", 56);
    offlineText.bold = true;
    UiBuilder::place(offlineText.gameObject(), {0.5f, 1.0f}, {0.0f, -110.0f}, {900.0f, 80.0f});
    GameObject& message = ui.panel(card, "checkInternet", false);
    Text& retryText =
        ui.label(message, "checkInternetMessage", "Still no connection. Try again later.", 36);
    retryText.color = UiPalette::kMutedText;
    UiBuilder::place(retryText.gameObject(), {0.5f, 1.0f}, {0.0f, -200.0f}, {900.0f, 60.0f});

    auto& splash = world.create("SplashScreen").addComponent<SplashScreen>();
    splash.SplashScreenImg = &art;
    splash.InternetImage = &offline;
    splash.checkInternet = &message;
    Button& retry = ui.button(card, "tryAgain", "Retry", [&splash] { splash.tryAgain(); });
    UiBuilder::place(retry.gameObject(), {0.5f, 0.0f}, {0.0f, 120.0f}, {360.0f, 110.0f});
}

}  // namespace nm
