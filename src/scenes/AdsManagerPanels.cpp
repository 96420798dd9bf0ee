/*
 * Builds the ad manager's canvas with its notices and panels, and stores their addresses in the
 * manager's fields, through which they can be shown later. The panels start inactive, except the
 * spin panel, which is active at zero scale. Offers call back into the manager, while the plain
 * close buttons just hide their own panel.
 */
#include "scenes/AdsManagerPanels.h"

#include "ads/AdsManager.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

// Above every scene's canvas: a notice must never hide behind a panel of the game.
constexpr int kAdsCanvasOrder = 100;

GameObject& notice(UiBuilder& ui, GameObject& canvas, std::string name, std::string text) {
    GameObject& panel = ui.panel(canvas, std::move(name), false, UiBuilder::kDim);
    // The label's name comes from panel.name() because `name` has been moved from by now:
    // "AdMightAppear" gives "AdMightAppearText".
    Text& label = ui.label(panel, panel.name() + "Text", std::move(text), 48);
    UiBuilder::place(label.gameObject(), {0.5f, 0.5f}, {}, {900.0f, 80.0f});
    return panel;
}

// A remove-ads panel: its offer button and, for the menu's, the progress text.
GameObject& removeAdsPanel(UiBuilder& ui, GameObject& canvas, std::string name, AdsManager& ads) {
    GameObject& panel = ui.panel(canvas, std::move(name), false, UiBuilder::kDim);
    Button& offer = ui.button(panel, "RemoveAdsFor10Reward", "Watch 10 ads: no more ads",
                              [&ads] { ads.RemoveAdsFor10Reward(); });
    UiBuilder::place(offer.gameObject(), {0.5f, 0.45f}, {}, {640.0f, 96.0f});
    // The callback refers to the object in the world and not to a local, so it still holds after
    // this function returns. Closing hides the panel without destroying it, and the same panel can
    // be shown again.
    Button& close =
        ui.button(panel, "CloseRemoveAds", "Close", [&panel] { panel.setActive(false); });
    UiBuilder::place(close.gameObject(), {0.5f, 0.25f}, {}, {320.0f, 96.0f});
    return panel;
}

}  // namespace

void buildAdsManagerPanels(World& world, AdsManager& ads) {
    UiBuilder ui(world);
    GameObject& canvas = world.createUI("AdsCanvas", &ads.gameObject());
    // Anchors on the parent's corners with no size difference make the canvas fill its parent.
    canvas.rect().anchorMin = {0.0f, 0.0f};
    canvas.rect().anchorMax = {1.0f, 1.0f};
    canvas.rect().sizeDelta = {0.0f, 0.0f};
    canvas.addComponent<Canvas>().sortingOrder = kAdsCanvasOrder;

    ads.AdMightAppear = &notice(ui, canvas, "AdMightAppear", "Ad might appear");
    ads.adnotAvailible = &notice(ui, canvas, "adnotAvailible", "No ad available right now");

    GameObject& countdown = ui.panel(canvas, "AutoAdTimerparent", false);
    UiBuilder::place(countdown, {0.5f, 0.85f}, {}, {420.0f, 120.0f});
    Text& heading = ui.label(countdown, "AutoAdTimerLabel", "Ad in", 32);
    // Anchors inside the countdown are fractions of its own 420 by 120 box and not of the screen:
    // 0.75 puts the heading's centre 90 units above the bottom edge.
    UiBuilder::place(heading.gameObject(), {0.5f, 0.75f}, {}, {420.0f, 40.0f});
    ads.AutoAdTimerparent = &countdown;
    ads.AutoAdTimer = &ui.label(countdown, "AutoAdTimer", "", 64);
    UiBuilder::place(ads.AutoAdTimer->gameObject(), {0.5f, 0.35f}, {}, {200.0f, 70.0f});

    GameObject& reward2x = ui.panel(canvas, "Reward2xPanel", false, UiBuilder::kDim);
    Button& doubleIt = ui.button(reward2x, "Get2xPanelReward", "Watch an ad: 2x reward",
                                 [&ads] { ads.Get2xPanelReward(); });
    UiBuilder::place(doubleIt.gameObject(), {0.5f, 0.45f}, {}, {640.0f, 96.0f});
    Button& no2x = ui.button(reward2x, "Close2xPanel", "No thanks",
                             [&reward2x] { reward2x.setActive(false); });
    UiBuilder::place(no2x.gameObject(), {0.5f, 0.25f}, {}, {320.0f, 96.0f});
    ads.Reward2xPanel = &reward2x;

    GameObject& daily = ui.panel(canvas, "dailyrewardspanel", false, UiBuilder::kDim);
    ui.label(daily, "dailyrewardsTitle", "Daily rewards", 56);
    // Unlike the other closing buttons, this one goes through the manager and leaves the hiding of
    // the panel to it.
    Button& back =
        ui.button(daily, "Dailyrewards_back", "Back", [&ads] { ads.Dailyrewards_back(); });
    UiBuilder::place(back.gameObject(), {0.1f, 0.9f}, {}, {240.0f, 90.0f});
    ads.dailyrewardspanel = &daily;

    // Shown by growing it to full scale.
    GameObject& spin = ui.panel(canvas, "dailyspinpanel", true);
    // Zero scale is what hides this panel. It has to stay active, or growing the scale alone would
    // not bring it into view.
    spin.transform().localScale = {0.0f, 0.0f, 0.0f};
    ui.label(spin, "dailyspinTitle", "Daily spin", 56);
    ads.dailyspinpanel = &spin;

    GameObject& menuPanel = removeAdsPanel(ui, canvas, "removeAdPanel_MainMenu", ads);
    // The offer is centred at 0.45 of the height and Close at 0.25, which leaves 0.65 free for
    // this text. The gameplay panel is built by the same helper but gets no progress text.
    ads.removeAdText = &ui.label(menuPanel, "removeAdText", "0/10", 48);
    UiBuilder::place(ads.removeAdText->gameObject(), {0.5f, 0.65f}, {}, {300.0f, 70.0f});
    ads.removeAdPanel_MainMenu = &menuPanel;
    ads.removeAdPanel_GamePlay = &removeAdsPanel(ui, canvas, "removeAdPanel_GamePlay", ads);
}

}  // namespace nm
