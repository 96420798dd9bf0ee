/*
 * Builds a canvas that outlives scene loads, with a progress bar and a hidden offline panel, and
 * wires both into a LoadingBar component. The offline panel and its message are also given to the
 * splash screen, so the two components switch the same objects. The LoadingBar has to exist before
 * the helpers run, because they write into its fields.
 */
#include "scenes/FirstLoadingBar.h"

#include "boot/SplashScreen.h"
#include "menu/LoadingBar.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

constexpr Vec2 kBarSize{1100.0f, 28.0f};
constexpr Color kTrack{1.0f, 1.0f, 1.0f, 0.15f};
constexpr Color kCard{0.11f, 0.14f, 0.22f, 0.97f};

// The track, the filling bar on it and the percentage under it.
GameObject& buildBar(UiBuilder& ui, GameObject& root, LoadingBar& bar) {
    GameObject& group = ui.panel(root, "loadingBar");
    GameObject& track = ui.panel(group, "LoadingBarTrack", true, kTrack);
    UiBuilder::place(track, {0.5f, 0.16f}, {}, kBarSize);
    track.getComponent<Image>()->sprite = "Rounded";
    GameObject& fill = ui.panel(track, "fillBar");
    // This panel is made without a colour and gets its Image here, while the coloured track above
    // already has one.
    auto& image = fill.addComponent<Image>();
    image.color = UiBuilder::kAccent;
    image.type = ImageType::Filled;
    image.raycastTarget = false;
    image.setFillAmount(0.0f);
    Text& percent = ui.label(group, "percentText", "0 %", 36);
    UiBuilder::place(percent.gameObject(), {0.5f, 0.11f}, {}, {300.0f, 50.0f});
    bar.fillBar = &image;
    bar.percentText = &percent;
    return group;
}

void buildOfflinePanel(UiBuilder& ui, GameObject& root, LoadingBar& bar, SplashScreen& splash) {
    GameObject& offline = ui.panel(root, "InternetImage", false, UiBuilder::kDim);
    // The texts and the button are siblings of the card and not its children, so their anchors are
    // fractions of the whole panel. The card is added before them to lie behind them.
    GameObject& card = ui.panel(offline, "InternetCard", true, kCard);
    UiBuilder::place(card, {0.5f, 0.5f}, {}, {1000.0f, 520.0f});
    card.getComponent<Image>()->sprite = "Rounded";
    Text& offlineText = ui.label(offline, "InternetMessage", "No internet connection", 48);
    UiBuilder::place(offlineText.gameObject(), {0.5f, 0.64f}, {}, {900.0f, 80.0f});
    // Hidden on its own inside the hidden panel, so showing the panel brings up the first message
    // without this one.
    GameObject& message = ui.panel(offline, "checkInternet", false);
    Text& retryText =
        ui.label(message, "checkInternetMessage", "Still no connection. Try again later.", 36);
    UiBuilder::place(retryText.gameObject(), {0.5f, 0.52f}, {}, {900.0f, 60.0f});
    // The bar can be held by reference because it lives on the same surviving root as this button.
    // The splash may be gone by the time of the click and is therefore looked up through its slot.
    Button& retry = ui.button(offline, "tryAgain", "Retry", [&bar] {
        bar.tryAgain();
        SplashScreen::instance.call("tryAgain", [](SplashScreen& s) { s.tryAgain(); });
    });
    UiBuilder::place(retry.gameObject(), {0.5f, 0.35f}, {}, {320.0f, 96.0f});
    bar.InternetImage = &offline;
    bar.checkInternet = &message;
    splash.InternetImage = &offline;
    splash.checkInternet = &message;
}

}  // namespace

void buildFirstLoadingBar(World& world, SplashScreen& splash) {
    // Tested before anything is created, so a repeated call leaves no second canvas behind.
    if (LoadingBar::instance) return;  // the splash scene again, in the same session
    UiBuilder ui(world);
    GameObject& root = ui.canvas("LoadingBar");
    root.setSurvivesLoads(true);
    root.addComponent<Canvas>().sortingOrder = 10;
    auto& bar = root.addComponent<LoadingBar>();
    bar.loadingBar = &buildBar(ui, root, bar);
    buildOfflinePanel(ui, root, bar, splash);
}

}  // namespace nm
