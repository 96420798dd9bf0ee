/*
 * Builds the level selection page and wires its widgets to the two managers that run it.
 * buildLevelsPanel makes the page, the scrolled grid, the details card and the loading overlay, in
 * that order. The grid adds a button and a lock per level to MainManager's lists, and the details
 * card hangs its skip marker on the last lock, so the grid has to exist first. The managers get
 * pointers to objects that live in the scene tree, and taps return to them through the buttons'
 * callbacks.
 */
#include <string>

#include "driving/LevelCatalog.h"
#include "menu/LevelSelectionManager.h"
#include "menu/MainManager.h"
#include "menu/RotateAround.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

using namespace menuwidgets;

// The grid: twelve columns of five levels (1-5, 6-10, ...), scrolled sideways.
constexpr int kRows = 5;
// Together with kRows this has to cover LevelSelectionManager::kLevelCount: the content width and
// the headings follow kColumns, but the cells follow the level count. 12 columns of 5 give 60
// places.
constexpr int kColumns = 12;
constexpr Vec2 kCell{200.0f, 124.0f};
constexpr Vec2 kLevelButton{170.0f, 104.0f};
// Five rows of cells plus a 50-unit strip on top for the column headings, 670 in all; levelCell
// starts its rows below the same 50. The 1100 width shows five and a half columns.
constexpr Vec2 kViewport{1100.0f, 5 * 124.0f + 50.0f};
constexpr float kGridX = 0.34375f;
// The details card keeps clear of the MREC's corner (bottom right).
constexpr Vec2 kDetailsAnchor{0.833f, 0.615f};
constexpr Vec2 kDetailsSize{560.0f, 680.0f};
constexpr float kDetailsSlide = 700.0f;
constexpr Color kLocked{0.1f, 0.12f, 0.18f, 1.0f};
constexpr Color kForest{0.18f, 0.42f, 0.22f, 1.0f};
constexpr Color kSnow{0.55f, 0.68f, 0.82f, 1.0f};
constexpr Color kDesert{0.78f, 0.6f, 0.32f, 1.0f};

// One level's cell: its button and, over it, its lock (which takes the touches while shown).
void levelCell(MenuScene& menu, GameObject& content, int level) {
    // Levels count from 1 and fill a column downwards before the next one starts. Level 7 gives
    // column 6 / 5 = 1 and row 6 % 5 = 1: second column, second row.
    const int column = (level - 1) / kRows;
    const int row = (level - 1) % kRows;
    GameObject& cell = menu.ui.panel(content, "LevelCell" + std::to_string(level));
    // Measured from the content's top left corner to the cell's centre, y negative downwards.
    // Level 7 lands at x = 200 * 1.5 = 300 and y = -50 - 124 * 1.5 = -236.
    UiBuilder::place(cell, {0.0f, 1.0f},
                     {kCell.x * (static_cast<float>(column) + 0.5f),
                      -50.0f - kCell.y * (static_cast<float>(row) + 0.5f)},
                     kLevelButton);
    LevelSelectionManager& levels = menu.levels;
    Button& button = menuwidgets::button(
        menu, cell, "SelectLevel" + std::to_string(level), std::to_string(level),
        [&levels, level] { levels.SelectLevel(level); }, {0.5f, 0.5f}, kLevelButton, kBlue);
    button.gameObject().getComponentInChildren<Text>()->fontSize = 48;
    // Cells are built from level 1 upwards, so level n's button and lock both end up at index n -
    // 1 of lists that start empty.
    menu.main.levelBtns.push_back(&button);

    Image& lock = plate(menu, cell, "LevelsLock" + std::to_string(level), {0.5f, 0.5f}, {},
                        kLevelButton, kLocked);
    // A padlock: a ring for the shackle and the body over its lower half.
    const auto part = [&](const char* what, Vec2 at, Vec2 size, Color color, const char* sprite) {
        Image& image = plate(menu, lock.gameObject(), what + std::to_string(level), {0.5f, 0.5f},
                             at, size, color);
        image.sprite = sprite;
        image.raycastTarget = false;
    };
    part("LockShackle", {0.0f, 12.0f}, {40.0f, 40.0f}, kMuted, "Circle");
    // A 24-unit disc in the plate's own colour over a 40-unit one leaves a ring 8 wide. The order
    // counts: the body comes last and covers the ring from y = 9 down.
    part("LockShackleHole", {0.0f, 12.0f}, {24.0f, 24.0f}, kLocked, "Circle");
    part("LockBody", {0.0f, -10.0f}, {54.0f, 38.0f}, kMuted, "Rounded");
    menu.main.LevelsLocks.push_back(&lock.gameObject());
}

// The scrolled grid with its scrollbar and the two step buttons beside it.
void buildGrid(MenuScene& menu, GameObject& panel) {
    MainManager& main = menu.main;
    GameObject& viewport = menu.ui.panel(panel, "LevelsViewport");
    UiBuilder::place(viewport, {kGridX, 0.5f}, {0.0f, 10.0f}, kViewport);
    GameObject& content = menu.ui.panel(viewport, "LevelsContent");
    RectTransform& r = content.rect();
    // With both anchors on one corner, sizeDelta is the real size, 2400 by 670, and the pivot
    // there puts the first column at the viewport's left edge. That leaves 2400 - 1100 = 1300
    // units to scroll.
    r.anchorMin = r.anchorMax = r.pivot = {0.0f, 1.0f};
    r.anchoredPosition = {};
    r.sizeDelta = {kCell.x * kColumns, kViewport.y};
    for (int column = 0; column < kColumns; ++column) {
        Text& heading =
            label(menu, content, "LevelGroup" + std::to_string(column + 1),
                  std::to_string(column * kRows + 1) + "-" + std::to_string(column * kRows + kRows),
                  28, {0.0f, 1.0f}, {kCell.x * (column + 0.5f), -24.0f}, {180.0f, 40.0f});
        heading.color = kMuted;
    }
    for (int level = 1; level <= LevelSelectionManager::kLevelCount; ++level) {
        levelCell(menu, content, level);
    }

    // A child of the panel, not of the scrolled content, left here at the panel's centre and
    // handed over through shineImage. It is 20 units larger than a level button on each side and
    // takes no touches, so it can't swallow taps on the levels.
    GameObject& shine = menu.ui.panel(panel, "shineImage");
    UiBuilder::place(shine, {0.5f, 0.5f}, {}, {kLevelButton.x + 40.0f, kLevelButton.y + 40.0f});
    Image& glow = shine.addComponent<Image>();
    glow.sprite = "Glow";
    glow.color = kGold;
    glow.raycastTarget = false;
    main.shineImage = &shine;
    main.shineMaterial = "Shine";
    // The glow behind the newest level turns slowly, drawing the eye to it.
    shine.addComponent<RotateAround>().eular = {0.0f, 0.0f, -45.0f};

    GameObject& bar = menu.ui.panel(panel, "ClassicScroll");
    UiBuilder::place(bar, {kGridX, 0.5f}, {0.0f, -kViewport.y / 2.0f - 20.0f},
                     {kViewport.x, 22.0f});
    bar.addComponent<Image>().color = {0.2f, 0.24f, 0.32f, 1.0f};
    Scrollbar& scrollbar = bar.addComponent<Scrollbar>();
    main.ClassicScroll = &scrollbar;
    // The mask cuts the content off at the viewport; without it the 2400-unit grid would run
    // across the details card.
    viewport.addComponent<RectMask>();
    auto& scroll = viewport.addComponent<ScrollRect>();
    scroll.content = &content;
    scroll.vertical = false;
    scroll.horizontalScrollbar = &scrollbar;

    Button& prev = button(
        menu, panel, "Classic_Prev", "<", [&main] { main.Classic_Prev(); }, {kGridX, 0.5f},
        {70.0f, 160.0f}, kCard);
    // The button was placed by its anchor alone, so the offset is set afterwards. At -550 - 50 =
    // -600 a 70-wide button ends 15 units short of the viewport, and y = 10 matches the viewport's
    // own shift.
    prev.gameObject().rect().anchoredPosition = {-kViewport.x / 2.0f - 50.0f, 10.0f};
    Button& next = button(
        menu, panel, "Classic_Next", ">", [&main] { main.Classic_Next(); }, {kGridX, 0.5f},
        {70.0f, 160.0f}, kCard);
    next.gameObject().rect().anchoredPosition = {kViewport.x / 2.0f + 50.0f, 10.0f};
}

// A small tag hung 250 units below its parent's top edge, at fraction `x` of the width. Tags with
// the same `x` lie on top of one another: the directions share 0.3 and the times of day 0.7, so
// just one of each group can be read at a time.
GameObject& chip(MenuScene& menu, GameObject& parent, std::string name, std::string text, float x,
                 Color color) {
    Image& plateImage =
        plate(menu, parent, std::move(name), {x, 1.0f}, {0.0f, -250.0f}, {170.0f, 52.0f}, color);
    label(menu, plateImage.gameObject(), plateImage.gameObject().name() + "Text", std::move(text),
          28, {0.5f, 0.5f}, {}, {160.0f, 48.0f})
        .bold = true;
    return plateImage.gameObject();
}

// The selected level's card: stage picture and name, direction and time, the mission, the
// awards, and the play and skip buttons.
void buildDetails(MenuScene& menu, GameObject& panel) {
    LevelSelectionManager& levels = menu.levels;
    MainManager& main = menu.main;
    Image& card =
        plate(menu, panel, "CurrentLevelSpecsPanel", kDetailsAnchor, {}, kDetailsSize, kPanel);
    GameObject& details = card.gameObject();
    details.setActive(false);
    // The card comes in from the right edge whenever a level's details open.
    slideInOnShow(details, {kDetailsSlide, 0.0f});
    main.CurrentLevelSpecsPanel = &details;

    // The three stages share one place, so a single picture and caption can be seen at a time. The
    // caption is a sibling made after its picture, to lie over it; the lambda returns only the
    // picture.
    const auto stage = [&](std::string bg, std::string labelName, std::string name, Color color) {
        Image& picture = plate(menu, details, std::move(bg), {0.5f, 1.0f}, {0.0f, -150.0f},
                               {520.0f, 120.0f}, color);
        GameObject& caption = menu.ui.panel(details, std::move(labelName));
        UiBuilder::place(caption, {0.5f, 1.0f}, {0.0f, -150.0f}, {500.0f, 60.0f});
        caption.addComponent<Text>();
        Text& text = *caption.getComponent<Text>();
        text.setText(std::move(name));
        text.fontSize = 40;
        text.bold = true;
        text.raycastTarget = false;
        return &picture.gameObject();
    };
    levels.LevelSelectionForestBG =
        stage("LevelSelectionForestBG", "ForsetLabel", "FOREST", kForest);
    levels.LevelSelectionCityBG = stage("LevelSelectionCityBG", "CityLabel", "SNOW CITY", kSnow);
    levels.LevelSelectionDesertBG =
        stage("LevelSelectionDesertBG", "DesertLabel", "DESERT", kDesert);
    // These names must match the ones passed to `stage` above, odd spelling included, because the
    // name is the only link to the captions.
    levels.ForsetLabel = details.find("ForsetLabel");
    levels.CityLabel = details.find("CityLabel");
    levels.DesertLabel = details.find("DesertLabel");

    Text& number = label(menu, details, "SelectedLevelText", "LEVEL 1", 48, {0.5f, 1.0f},
                         {0.0f, -48.0f}, {500.0f, 60.0f});
    number.bold = true;
    levels.SelectedLevelText = &number;

    levels.OneWayDirection = &chip(menu, details, "OneWayDirection", "ONE WAY", 0.3f, kCard);
    levels.TwoWayDirection = &chip(menu, details, "TwoWayDirection", "TWO WAY", 0.3f, kCard);
    levels.NoonLabel = &chip(menu, details, "NoonLabel", "NOON", 0.7f, {0.9f, 0.62f, 0.15f, 1.0f});
    levels.EveneingLabel =
        &chip(menu, details, "EveneingLabel", "EVENING", 0.7f, {0.75f, 0.35f, 0.3f, 1.0f});
    levels.NightLabel =
        &chip(menu, details, "NightLabel", "NIGHT", 0.7f, {0.2f, 0.24f, 0.5f, 1.0f});

    label(menu, details, "MissionHeading", "MISSION", 30, {0.5f, 1.0f}, {0.0f, -302.0f},
          {500.0f, 36.0f})
        .color = kMuted;
    Text& mission = label(menu, details, "LevelDescriptionText", "", 30, {0.5f, 1.0f},
                          {0.0f, -354.0f}, {500.0f, 76.0f});
    mission.wrap = true;
    levels.LevelDescriptionText = &mission;

    Image& coin = plate(menu, details, "LevelAwardCoinsIcon", {0.5f, 1.0f}, {-200.0f, -430.0f},
                        {48.0f, 48.0f}, kGold);
    coin.sprite = "Circle";
    Text& coins = label(menu, details, "LevelAwardCoinsText", "0", 40, {0.5f, 1.0f},
                        {-100.0f, -430.0f}, {150.0f, 50.0f});
    coins.align = TextAlign::Left;
    levels.LevelAwardCoinsText = &coins;
    Image& bonus = plate(menu, details, "LevelAwardGoldIcon", {0.5f, 1.0f}, {60.0f, -430.0f},
                         {48.0f, 48.0f}, {1.0f, 0.9f, 0.45f, 1.0f});
    bonus.sprite = "Circle";
    Text& gold = label(menu, details, "LevelAwardGoldText", "0", 40, {0.5f, 1.0f},
                       {160.0f, -430.0f}, {150.0f, 50.0f});
    gold.align = TextAlign::Left;
    levels.LevelAwardGoldText = &gold;
    Text& bonusLine = label(menu, details, "LevelCompleteXSecondsBeforeForBonusText", "", 26,
                            {0.5f, 1.0f}, {0.0f, -478.0f}, {500.0f, 36.0f});
    bonusLine.color = kMuted;
    levels.LevelCompleteXSecondsBeforeForBonusText = &bonusLine;

    // Both buttons are placed from the card's bottom edge, the texts from its top. Play spans 82
    // to 170 and skip 10 to 74, while the bonus line ends 496 below the top, 184 above the bottom
    // of the 680-high card.
    button(
        menu, details, "OpenLevel", "PLAY", [&main] { main.OpenLevel(); }, {0.5f, 0.0f},
        {340.0f, 88.0f}, kGreen)
        .gameObject()
        .rect()
        .anchoredPosition = {0.0f, 126.0f};
    Button& skip = button(
        menu, details, "Btn_SkipNextLevel", "SKIP LEVEL (AD)",
        [&levels] { levels.Btn_SkipNextLevel(); }, {0.5f, 0.0f}, {340.0f, 64.0f},
        UiBuilder::kAccent);
    skip.gameObject().rect().anchoredPosition = {0.0f, 42.0f};
    skip.gameObject().getComponentInChildren<Text>()->fontSize = 32;
    levels.skipLevel = &skip.gameObject();

    // It starts on the last lock, so that with every level open it is hidden with that lock.
    Image& marker = plate(menu, *main.LevelsLocks.back(), "skipLevelImage", {0.5f, 0.5f},
                          {0.0f, 50.0f}, {120.0f, 40.0f}, UiBuilder::kAccent);
    marker.raycastTarget = false;
    label(menu, marker.gameObject(), "skipLevelImageText", "SKIP", 26, {0.5f, 0.5f}, {},
          {120.0f, 40.0f})
        .bold = true;
    levels.skipLevelImage = &marker.gameObject();
}

}  // namespace

// The level list: a scrolled grid of the 60 level buttons with their locks and the shine on
// the newest open one, and the selected level's details.
void buildLevelsPanel(MenuScene& menu) {
    MainManager& main = menu.main;
    GameObject& panel = page(menu, "LevelsPanel", "SELECT LEVEL");
    main.LevelsPanel = &panel;
    backButton(menu, panel, "LevelsPanelBack", [&main] { main.LevelsPanelBack(); });
    menu.levels.LevelCredentials = LevelCatalog::shipped().credentials;
    // The grid comes first because buildDetails calls LevelsLocks.back(), which needs at least one
    // lock in the list.
    buildGrid(menu, panel);
    buildDetails(menu, panel);
    // Made last so that it lies over the grid and the card while it shows.
    GameObject& loading = menu.ui.panel(panel, "LevelSelectionLoading", false, UiBuilder::kDim);
    label(menu, loading, "LevelSelectionLoadingText", "Loading...", 48, {0.5f, 0.5f}, {},
          {600.0f, 80.0f});
    main.LevelSelectionLoading = &loading;
}

}  // namespace nm
