#include "menu/MainManager.h"
#include "menu/ScoreUpdate.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

using namespace menuwidgets;

// A balance pill: a round icon, the amount and a "+" that opens the store.
Text& balance(MenuScene& menu, GameObject& bar, const std::string& name, float x, Color icon) {
    MainManager& main = menu.main;
    Image& pill = plate(menu, bar, name + "Pill", {x, 0.5f}, {}, {300.0f, 76.0f}, kCard);
    Image& coin = plate(menu, pill.gameObject(), name + "Icon", {0.0f, 0.5f}, {38.0f, 0.0f},
                        {60.0f, 60.0f}, icon);
    coin.sprite = "Circle";
    Text& amount =
        label(menu, pill.gameObject(), name, "0", 40, {0.5f, 0.5f}, {-4.0f, 0.0f}, {170.0f, 60.0f});
    amount.bold = true;
    button(
        menu, pill.gameObject(), name + "More", "+", [&main] { main.ShowStorePanel(); },
        {1.0f, 0.5f}, {60.0f, 60.0f}, kGreen)
        .gameObject()
        .rect()
        .anchoredPosition = {-36.0f, 0.0f};
    return amount;
}

}  // namespace

// The bar over every page: back, the player's level with the rank bar, the coin and gold
// balances (left of the small banner's corner).
void buildTopBar(MenuScene& menu) {
    MainManager& main = menu.main;
    GameObject& bar = menu.ui.panel(menu.canvas, "TopBar", true);
    RectTransform& r = bar.rect();
    r.anchorMin = {0.0f, 1.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    r.sizeDelta = {0.0f, 120.0f};
    r.anchoredPosition = {};
    bar.addComponent<Image>().color = {0.05f, 0.07f, 0.11f, 0.92f};
    // It drops in from over the screen's top edge as the menu opens.
    slideInOnShow(bar, {0.0f, r.sizeDelta.y});

    button(
        menu, bar, "TopBarBackBtn", "<", [&main] { main.TopBarBackBtn(); }, {0.0f, 0.5f},
        {90.0f, 80.0f}, kCard)
        .gameObject()
        .rect()
        .anchoredPosition = {70.0f, 0.0f};

    Image& badge = plate(menu, bar, "PlayerRankBadge", {0.0f, 0.5f}, {200.0f, 0.0f}, {88.0f, 88.0f},
                         UiBuilder::kAccent);
    badge.sprite = "Circle";
    Text& rank = label(menu, badge.gameObject(), "PlayerRankText", "1", 44, {0.5f, 0.5f}, {},
                       {88.0f, 88.0f});
    rank.bold = true;
    main.PlayerRankText = &rank;
    Text& level = label(menu, bar, "PlayerLevelNumberText", "LVL - 1", 34, {0.0f, 0.5f},
                        {400.0f, 20.0f}, {260.0f, 44.0f});
    level.align = TextAlign::Left;
    main.PlayerLevelNumberText.push_back(&level);
    plate(menu, bar, "PlayerRankTrack", {0.0f, 0.5f}, {400.0f, -22.0f}, {260.0f, 18.0f},
          {0.2f, 0.24f, 0.32f, 1.0f});
    Image& fill = plate(menu, bar, "PlayerRankFillBar", {0.0f, 0.5f}, {400.0f, -22.0f},
                        {260.0f, 18.0f}, UiBuilder::kAccent);
    fill.type = ImageType::Filled;
    fill.setFillAmount(0.0f);
    main.PlayerRankFillBar = &fill;

    main.coinsText.push_back(&balance(menu, bar, "CoinsText", 0.41f, kGold));
    main.goldText.push_back(&balance(menu, bar, "GoldText", 0.58f, {1.0f, 0.9f, 0.45f, 1.0f}));
    // The balances' own refresh hook; the menu writes both labels itself.
    bar.addComponent<ScoreUpdate>();
}

}  // namespace nm
