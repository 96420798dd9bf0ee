#include <vector>

#include "ads/AdsManager.h"
#include "menu/AssignMaterialToUIElements.h"
#include "menu/MainManager.h"
#include "platform/GameObject.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

using namespace menuwidgets;

constexpr Vec2 kSideButton{340.0f, 110.0f};
// How far off their places the columns and the bottom row start as the panel opens.
constexpr float kColumnSlide = 520.0f;
constexpr float kRowSlide = 260.0f;

// A button of the side columns, at `row` (0 at the top) of the column at `x`.
Button& sideButton(MenuScene& menu, GameObject& panel, std::string name, std::string caption,
                   std::function<void()> onClick, float x, int row, Color color) {
    Button& b = button(menu, panel, std::move(name), std::move(caption), std::move(onClick),
                       {x, 0.68f - 0.17f * static_cast<float>(row)}, kSideButton, color);
    return b;
}

// Every button of `object` and its children.
void collectButtons(GameObject& object, std::vector<Button*>& into) {
    if (Button* b = object.getComponent<Button>()) into.push_back(b);
    for (const auto& child : object.children()) collectButtons(*child, into);
}

void showDailyReward() {
    AdsManager::Instance.call("ShowDailyReward", [](AdsManager& ads) { ads.ShowDailyReward(); });
}

}  // namespace

// The home panel: the title and Play in the middle, the garage, store and profile on the left,
// the daily rewards, the wheel and the free coins on the right, settings and quit below.
void buildHomePanel(MenuScene& menu) {
    MainManager& main = menu.main;
    GameObject& home = menu.ui.panel(menu.canvas, "MainPanel");
    main.MainPanel = &home;

    auto& looks = home.addComponent<AssignMaterialToUIElements>();
    looks.UIDefaultMaterial = "UIDefault";
    Text& title =
        label(menu, home, "Title", "NEAR MISS", 140, {0.5f, 0.72f}, {}, {1100.0f, 170.0f});
    title.color = UiBuilder::kAccent;
    title.bold = true;
    Text& tagline = label(menu, home, "Tagline", "Drive close. Stay alive.", 40, {0.5f, 0.6f}, {},
                          {900.0f, 60.0f});
    tagline.color = kMuted;
    // The big words never catch a tap meant for the buttons around them.
    looks.Texts = {&title, &tagline};

    Button& play = button(
        menu, home, "Btn_Play", "PLAY", [&main] { main.Btn_Play(); }, {0.5f, 0.4f},
        {460.0f, 150.0f}, kGreen);
    play.gameObject().getComponentInChildren<Text>()->fontSize = 72;

    // The side columns come in from their edges, the bottom row rises, each time home opens.
    GameObject& left = slidingLayer(menu, home, "MainPanelLeftColumn", {-kColumnSlide, 0.0f});
    GameObject& right = slidingLayer(menu, home, "MainPanelRightColumn", {kColumnSlide, 0.0f});
    GameObject& bottom = slidingLayer(menu, home, "MainPanelBottomRow", {0.0f, -kRowSlide});
    sideButton(
        menu, left, "ShowGaragePanel", "Garage", [&main] { main.ShowGaragePanel(); }, 0.12f, 0,
        kBlue);
    sideButton(
        menu, left, "ShowStorePanel", "Store", [&main] { main.ShowStorePanel(); }, 0.12f, 1, kBlue);
    sideButton(
        menu, left, "ShowProfilePanel", "Profile", [&main] { main.ShowProfilePanel(); }, 0.12f, 2,
        kBlue);

    sideButton(menu, right, "ShowDailyReward", "Daily Rewards", showDailyReward, 0.88f, 0,
               UiBuilder::kAccent);
    sideButton(
        menu, right, "ShowDailySpin", "Lucky Wheel", [&main] { main.ShowDailySpin(); }, 0.88f, 1,
        UiBuilder::kAccent);
    Button& freeCoins = sideButton(
        menu, right, "FreeCoins", "Free Coins", [&main] { main.GiveCoinsOnAd(); }, 0.88f, 2, kGold);
    freeCoins.gameObject().getComponentInChildren<Text>()->color = {0.2f, 0.14f, 0.0f, 1.0f};
    main.FreeCoins = &freeCoins.gameObject();

    button(
        menu, bottom, "ShowSettingsPanel", "Settings", [&main] { main.ShowSettingsPanel(); },
        {0.4f, 0.14f}, {280.0f, 96.0f}, kCard);
    Button& quit = button(
        menu, bottom, "ShowQuitPanel", "Quit", [&main] { main.ShowQuitPanel(); }, {0.6f, 0.14f},
        {280.0f, 96.0f}, kCard);
    // The back key on the home panel asks whether to quit, as phone games do.
    quit.gameObject().addComponent<BackKey>();
    collectButtons(home, looks.Buttons);
}

}  // namespace nm
