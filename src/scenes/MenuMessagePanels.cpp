/*
 * Builds the menu's pop-up dialogs and hands MainManager pointers to them and to the texts it
 * fills in. Each one starts from the shared dialog() widget, and its text and buttons go on the
 * card inside it, which cardOf finds by name. Most close through closeButton, which merely hides
 * the panel; the gold reward's button calls MainManager instead.
 */
#include "menu/ClosePanel.h"
#include "menu/DisableMe.h"
#include "menu/MainManager.h"
#include "platform/GameObject.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

using namespace menuwidgets;

constexpr Vec2 kMessageSize{900.0f, 460.0f};
constexpr float kConfirmSeconds = 4.0f;

// Relies on dialog() naming its card after the panel: "GoldRewardedPanel" holds
// "GoldRewardedPanelCard". The child must exist, as the result is dereferenced at once.
GameObject& cardOf(GameObject& dialogPanel) {
    return *dialogPanel.child(dialogPanel.name() + "Card");
}

// The message's text, wrapped inside the card.
Text& messageText(MenuScene& menu, GameObject& dialogPanel, std::string name, std::string text) {
    Text& t = label(menu, cardOf(dialogPanel), std::move(name), std::move(text), 38, {0.5f, 0.56f},
                    {}, {kMessageSize.x - 100.0f, 160.0f});
    t.color = kMuted;
    t.wrap = true;
    return t;
}

// Its close button: hides the dialog and answers the back key.
Button& closeButton(MenuScene& menu, GameObject& dialogPanel, std::string name,
                    std::string caption) {
    Button& close = button(
        menu, cardOf(dialogPanel), std::move(name), std::move(caption),
        [&dialogPanel] { dialogPanel.setActive(false); }, {0.5f, 0.18f}, {300.0f, 96.0f}, kGreen);
    close.gameObject().addComponent<BackKey>();
    close.gameObject().addComponent<ClosePanel>();
    return close;
}

// `name` is copied rather than moved, since the child names come from it too:
// "NotEnoughCoinsPanel" yields "NotEnoughCoinsPanelText" and "CloseNotEnoughCoinsPanel".
GameObject& message(MenuScene& menu, std::string name, std::string title, std::string text) {
    GameObject& panel = dialog(menu, name, std::move(title), kMessageSize);
    messageText(menu, panel, name + "Text", std::move(text));
    closeButton(menu, panel, "Close" + name, "OK");
    return panel;
}

void buildTrafficDensityPanel(MenuScene& menu) {
    MainManager& main = menu.main;
    GameObject& panel = dialog(menu, "TrafficDensityPanel", "TRAFFIC", kMessageSize);
    GameObject& card = cardOf(panel);
    GameObject& sliderObject = menu.ui.panel(card, "TrafficDensiytSlider");
    UiBuilder::place(sliderObject, {0.5f, 0.55f}, {}, {640.0f, 40.0f});
    Slider& slider = sliderObject.addComponent<Slider>();
    // The range goes in before the starting value, so 5 is set on a slider that already runs from
    // 1 to 10. Setting it without notice, and adding the listener afterwards, keeps
    // SetTrafficDenissty from running before MainManager has its slider and text pointers.
    slider.setMinValue(1.0f);
    slider.setMaxValue(10.0f);
    slider.setWholeNumbers(true);
    slider.setValueWithoutNotify(5.0f);
    slider.addOnValueChanged([&main](float) { main.SetTrafficDenissty(); });
    main.TrafficDensiytSlider = &slider;
    Text& value =
        label(menu, card, "TrafficDensityText", "", 44, {0.5f, 0.72f}, {}, {400.0f, 60.0f});
    value.bold = true;
    main.TrafficDensityText = &value;
    closeButton(menu, panel, "CloseTrafficDensityPanel", "OK");
    main.TrafficDensityPanel = &panel;
}

void buildGoldRewardedPanel(MenuScene& menu) {
    MainManager& main = menu.main;
    GameObject& panel = dialog(menu, "GoldRewardedPanel", "REWARD", kMessageSize);
    main.GoldFromRewardedAdText = &messageText(menu, panel, "GoldFromRewardedAdText", "");
    main.GoldFromRewardedAdText->color = kGold;
    // Looks like closeButton's button and also answers the back key, but doesn't hide the panel
    // itself: both ways out must go through MainManager::OkButton.
    Button& ok = button(
        menu, cardOf(panel), "okBtn", "OK", [&main] { main.OkButton(); }, {0.5f, 0.18f},
        {300.0f, 96.0f}, kGreen);
    ok.gameObject().addComponent<BackKey>();
    main.okBtn = &ok.gameObject();
    main.GoldRewardedPanel = &panel;
}

void buildRewardConfirmPanel(MenuScene& menu) {
    MainManager& main = menu.main;
    GameObject& panel = dialog(menu, "RewardConfirmPanel", "REWARD", kMessageSize);
    main.RewardConfirmText = &messageText(menu, panel, "RewardConfirmText", "");
    closeButton(menu, panel, "CloseRewardConfirmPanel", "OK");
    // A confirmation, not a question: it also goes by itself after a few seconds of play.
    auto& dismiss = panel.addComponent<DisableMe>();
    // The component sits on the very panel it is told to hide.
    dismiss.panel = &panel;
    dismiss.time = kConfirmSeconds;
    main.RewardConfirmPanel = &panel;
}

}  // namespace

// The menu's message dialogs.
void buildMessagePanels(MenuScene& menu) {
    MainManager& main = menu.main;
    main.NotEnoughCoinsPanel = &message(menu, "NotEnoughCoinsPanel", "NOT ENOUGH COINS",
                                        "Win races or watch an ad in the store to earn more.");
    main.NeedHigherLevelPanel = &message(menu, "NeedHigherLevelPanel", "LEVEL TOO LOW",
                                         "Gain experience on the road to unlock this.");
    buildTrafficDensityPanel(menu);
    buildGoldRewardedPanel(menu);
    buildRewardConfirmPanel(menu);
}

}  // namespace nm
