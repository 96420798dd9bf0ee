/*
 * Builds the stage selection page and connects it to a StageManager, which receives pointers to
 * the highlights, locks, descriptions and time displays made here. Stages and times are numbered
 * from 1 to 3 in calls and callbacks, and reduced by one wherever a table or array is indexed.
 * buildStagesPanel makes the cards first, then copies their glows and locks into the manager's
 * named fields, adds the descriptions and the start row, and ends with tellTheMenu, which gives
 * the MainManager its access to the stage choice. That last step has to follow descriptions,
 * because it passes on the list filled there.
 */
#include <array>
#include <string>

#include "menu/MainManager.h"
#include "menu/StageManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuPictures.h"
#include "scenes/MenuWidgets.h"
#include "scenes/StageLooks.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

using namespace menuwidgets;

constexpr Vec2 kBottomLeft{0.0f, 0.0f};
constexpr Vec2 kCardSize{500.0f, 480.0f};
// Centre height of the cards: they span 345 to 825, which leaves 40 units above the description
// panels, whose top is at 190 + 115 = 305.
constexpr float kCardY = 585.0f;
constexpr float kCardsSlide = 900.0f;
// More than the 340 units that the row's highest shape, the moon's shadow, reaches (312 + 28), so
// the whole row starts out below its own bottom edge.
constexpr float kStartRise = 360.0f;
constexpr Vec2 kPreviewSize{460.0f, 230.0f};
constexpr Vec2 kChipSize{140.0f, 66.0f};
constexpr Color kLockShade{0.03f, 0.04f, 0.07f, 0.85f};

// What each stage card shows, in stage order.
struct StageLook {
    const char* title;
    const char* description;
    Color ground;
    const char* nearScenery;
    const char* farScenery;
};
// Indexed by stage - 1, so the order here has to match the stage numbers and the rows of
// StageManager::kFromLevel.
constexpr StageLook kStages[] = {
    {"FOREST",
     "A country road through pine woods and green hills.",
     {0.24f, 0.5f, 0.24f, 1.0f},
     "Pine",
     "LeafyTree"},
    {"SNOW",
     "A snowy city by night and day: lamps, towers and falling snow.",
     {0.88f, 0.91f, 0.96f, 1.0f},
     "SnowyPine",
     "StreetLamp"},
    {"DESERT",
     "A long highway over the dunes, cactus to cactus.",
     {0.86f, 0.7f, 0.45f, 1.0f},
     "Cactus",
     "Rock"},
};
constexpr std::array<const char*, 3> kTimes{"Noon", "Evening", "Night"};

// Centre of a card for stage 1 to 3: 400, 960 and 1520. With cards 500 wide the step of 560 leaves
// gaps of 60, or 36 between the highlights, which are 24 wider.
float cardX(int stage) {
    return 400.0f + 560.0f * static_cast<float>(stage - 1);
}

// The stage as its road looks: sky, horizon, ground, the road with a car on it and the
// scenery of the stage on both sides.
void preview(MenuScene& menu, GameObject& card, int stage) {
    // Both the look table and the environment lookup take the stage counted from zero.
    const StageLook& look = kStages[stage - 1];
    const WorldEnvironment env = StageLooks::environment(stage - 1);
    const std::string n = std::to_string(stage);
    Image& sky = plate(menu, card, "StagePreview" + n, {0.5f, 1.0f}, {0.0f, -135.0f}, kPreviewSize,
                       env.skyTop);
    sky.raycastTarget = false;
    GameObject& view = sky.gameObject();
    // The layers go from back to front, measured from the bottom of the sky plate. The horizon
    // covers heights 80 to 140 and the ground 5 to 85, so they overlap by 5 and no sky shows
    // between them. Both are 16 narrower than the plate, which leaves a rim of 8 on each side.
    menupictures::sprite(menu, view, "StageHorizon" + n, "", {0.5f, 0.0f}, {0.0f, 110.0f},
                         {kPreviewSize.x - 16.0f, 60.0f}, env.skyHorizon);
    menupictures::sprite(menu, view, "StageGround" + n, "", {0.5f, 0.0f}, {0.0f, 45.0f},
                         {kPreviewSize.x - 16.0f, 80.0f}, look.ground);
    menupictures::sprite(menu, view, "StageRoad" + n, "", {0.5f, 0.0f}, {0.0f, 45.0f},
                         {170.0f, 80.0f}, {0.2f, 0.21f, 0.24f, 1.0f});
    // Near scenery stays clear of the road: on the left it covers -205 to -115, while the road's
    // edge is at -85. The far piece sits at 0.62 of that distance, about -99, and its foot at
    // height 87 is just above the road's top at 85.
    for (const auto& [side, x] : {std::pair{"Left", -160.0f}, {"Right", 165.0f}}) {
        menupictures::sprite(menu, view, "StageScenery" + n + side, look.nearScenery, {0.5f, 0.0f},
                             {x, 120.0f}, {90.0f, 120.0f});
        menupictures::sprite(menu, view, "StageSceneryFar" + n + side, look.farScenery,
                             {0.5f, 0.0f}, {x * 0.62f, 120.0f}, {50.0f, 66.0f});
    }
    // The final false picks the rear view, so the car drives away into the picture.
    menupictures::car(menu, view, "StageCar" + n, {0.5f, 0.0f}, {0.0f, 60.0f}, 110.0f,
                      {0.85f, 0.12f, 0.12f, 1.0f}, false);
}

// A time-of-day chip of a stage card: its highlight behind it and its lock over it. A tap
// shows the stage and picks the time.
void timeChip(MenuScene& menu, GameObject& card, StageManager& stages, int stage, int time,
              GameObject*& glow, GameObject*& lock) {
    const std::string name = "Stage" + std::to_string(stage) + kTimes[time - 1];
    // Times 1, 2 and 3 land at -155, 0 and 155 from the card's middle; chips 140 wide leave 15
    // between them.
    const float x = 155.0f * static_cast<float>(time - 2);
    // Made before the chip so that it lies behind it, showing as a rim of 8 once it is activated.
    Image& frame = plate(menu, card, name + "CurrentGlow", {0.5f, 0.0f}, {x, 60.0f},
                         {kChipSize.x + 16.0f, kChipSize.y + 16.0f}, UiBuilder::kAccent);
    frame.gameObject().setActive(false);
    glow = &frame.gameObject();
    // stage and time are captured by value because they are gone when the tap comes; the manager
    // is captured by reference and has to outlive the button.
    Button& chip = button(
        menu, card, name, kTimes[time - 1],
        [&stages, stage, time] {
            stages.ShowStagesSpecsPanels(stage);
            stages.SelectTime(time);
        },
        {0.5f, 0.0f}, kChipSize, menuwidgets::kPanel);
    // button is given an anchor but no offset, so the chip is moved to its place afterwards, level
    // with its glow.
    chip.gameObject().rect().anchoredPosition = {x, 60.0f};
    chip.gameObject().getComponentInChildren<Text>()->fontSize = 26;
    Image& shade =
        plate(menu, chip.gameObject(), name + "Lock", {0.5f, 0.5f}, {}, kChipSize, kLockShade);
    // The level comes from the manager's own table, so the label follows any change made there. It
    // is written once, at build time.
    label(menu, shade.gameObject(), name + "LockLevel",
          "LV " + std::to_string(StageManager::kFromLevel[stage - 1][time - 1]), 26, {0.5f, 0.5f},
          {}, kChipSize)
        .color = kMuted;
    // The lock is handed back still active, unlike the glow, which starts hidden.
    lock = &shade.gameObject();
}

void stageCard(MenuScene& menu, GameObject& page, StageManager& stages, int stage,
               std::array<GameObject*, 3>& glows, std::array<GameObject*, 3>& locks) {
    const std::string n = std::to_string(stage);
    Image& highlight = plate(menu, page, "CurrentStage" + n, kBottomLeft, {cardX(stage), kCardY},
                             {kCardSize.x + 24.0f, kCardSize.y + 24.0f}, UiBuilder::kAccent);
    highlight.gameObject().setActive(false);
    // Cards are built in stage order, so entry 0 belongs to stage 1; the list carries no other
    // link to the stage.
    stages.CurrentStages.push_back(&highlight.gameObject());
    Button& card = button(
        menu, page, "ShowStagesSpecsPanels" + n, "",
        [&stages, stage] { stages.ShowStagesSpecsPanels(stage); }, kBottomLeft, kCardSize,
        menuwidgets::kCard);
    card.gameObject().rect().anchoredPosition = {cardX(stage), kCardY};
    preview(menu, card.gameObject(), stage);
    label(menu, card.gameObject(), "StageTitle" + n, kStages[stage - 1].title, 44, {0.5f, 0.0f},
          {0.0f, 150.0f}, {460.0f, 60.0f})
        .bold = true;
    // Each chip writes its glow and lock straight into the caller's arrays, at time - 1.
    for (int time = 1; time <= 3; ++time) {
        timeChip(menu, card.gameObject(), stages, stage, time, glows[time - 1], locks[time - 1]);
    }
}

void descriptions(MenuScene& menu, GameObject& page, StageManager& stages) {
    for (int stage = 1; stage <= 3; ++stage) {
        const std::string n = std::to_string(stage);
        // The three panels share one place and start hidden, so no more than one should be active
        // at a time.
        Image& panel = plate(menu, page, "StageSpecs" + n, kBottomLeft, {560.0f, 190.0f},
                             {960.0f, 230.0f}, menuwidgets::kPanel);
        panel.gameObject().setActive(false);
        Text& title =
            label(menu, panel.gameObject(), "StageSpecsTitle" + n, kStages[stage - 1].title, 40,
                  {0.0f, 1.0f}, {470.0f, -45.0f}, {880.0f, 56.0f});
        title.bold = true;
        title.align = TextAlign::Left;
        Text& text =
            label(menu, panel.gameObject(), "StageSpecsText" + n, kStages[stage - 1].description,
                  30, {0.5f, 0.5f}, {0.0f, -30.0f}, {880.0f, 110.0f});
        text.wrap = true;
        text.align = TextAlign::Left;
        text.color = kMuted;
        // Appended in stage order, as with the highlights: entry 0 is stage 1.
        stages.StagesSpecsPanels.push_back(&panel.gameObject());
    }
}

// The chosen time of day by the start button: a sun, a low sun or a moon, and its name.
void timeOfDay(MenuScene& menu, GameObject& area, StageManager& stages) {
    // Noon, evening and night, in the order of kTimes.
    const Color suns[] = {
        {1.0f, 0.86f, 0.3f, 1.0f}, {1.0f, 0.55f, 0.25f, 1.0f}, {0.85f, 0.88f, 1.0f, 1.0f}};
    for (int time = 1; time <= 3; ++time) {
        GameObject& shown = menu.ui.panel(area, "TimeOfDay" + std::to_string(time));
        shown.setActive(false);
        menupictures::sprite(menu, shown, "TimeOfDaySun" + std::to_string(time), "Circle",
                             kBottomLeft, {1110.0f, 300.0f}, {64.0f, 64.0f}, suns[time - 1]);
        if (time == 3) {
            // The moon is a disc of 64 with a smaller one in the backdrop colour over it, shifted
            // right by 16 and up by 12, which leaves a crescent at the lower left.
            menupictures::sprite(menu, shown, "TimeOfDayShadow", "Circle", kBottomLeft,
                                 {1126.0f, 312.0f}, {56.0f, 56.0f}, UiBuilder::kBackdrop);
        }
        // The text box starts at 1310 - 150 = 1160, 18 past the sun's right edge, and ends at
        // 1460, level with the start button.
        Text& name = label(menu, shown, "TimeOfDayName" + std::to_string(time), kTimes[time - 1],
                           40, kBottomLeft, {1310.0f, 300.0f}, {300.0f, 60.0f});
        name.bold = true;
        name.align = TextAlign::Left;
        stages.TimeOfDays.push_back(&shown);
    }
}

// The callbacks ask the manager at the moment of the call, so they give the current choice. They
// hold a reference to it, and it has to live as long as they can be called.
void tellTheMenu(MainManager& main, StageManager& stages) {
    main.peers.CurrentStageSelected = [&stages] { return stages.CurrentStageSelected; };
    main.peers.CurrentTimeSelected = [&stages] { return stages.CurrentTimeSelected; };
    main.peers.UnlockStagesTimes = [&stages] { stages.UnlockStagesTimes(); };
    main.peers.ShowStagesSpecsPanels = [&stages](int choice) {
        stages.ShowStagesSpecsPanels(choice);
    };
    // Handed over once, as the list stands now; panels appended later would need another
    // assignment.
    main.peers.StagesSpecsPanels = stages.StagesSpecsPanels;
}

}  // namespace

// The stages page: three stage cards with a preview of each road and its times of day (each
// locked below its level), the chosen stage's description, the chosen time and the start.
void buildStagesPanel(MenuScene& menu) {
    MainManager& main = menu.main;
    GameObject& page = menuwidgets::page(menu, "StagesPanel", "SELECT STAGE");
    main.StagesPanel = &page;
    menuwidgets::backButton(menu, page, "StagesPanelBack", [&main] { main.StagesPanelBack(); });
    auto& stages = menu.world.create("StageManager").addComponent<StageManager>();

    // The cards come in from the right as the page opens; the start row rises whenever it
    // comes up.
    GameObject& row = slidingLayer(menu, page, "StageCards", {kCardsSlide, 0.0f});
    // All pointers start as null and are filled by the loop below, by stage first and time second.
    std::array<std::array<GameObject*, 3>, 3> glows{}, locks{};
    for (int stage = 1; stage <= 3; ++stage) {
        stageCard(menu, row, stages, stage, glows[stage - 1], locks[stage - 1]);
    }
    // The order is the contract here: stage by stage, with noon, evening and night inside each,
    // the same as in the glow list below.
    GameObject** lockFields[] = {
        &stages.Stage1NoonLock, &stages.Stage1EveningLock, &stages.Stage1NightLock,
        &stages.Stage2NoonLock, &stages.Stage2EveningLock, &stages.Stage2NightLock,
        &stages.Stage3NoonLock, &stages.Stage3EveningLock, &stages.Stage3NightLock};
    GameObject** glowFields[] = {&stages.Stage1NoonCurrentGlow,    &stages.Stage1EveningCurrentGlow,
                                 &stages.Stage1NightCurrentGlow,   &stages.Stage2NoonCurrentGlow,
                                 &stages.Stage2EveningCurrentGlow, &stages.Stage2NightCurrentGlow,
                                 &stages.Stage3NoonCurrentGlow,    &stages.Stage3EveningCurrentGlow,
                                 &stages.Stage3NightCurrentGlow};
    // k / 3 is the stage and k % 3 the time, both from zero: k = 7 gives row 2, column 1, the
    // evening of stage 3.
    for (size_t k = 0; k < 9; ++k) {
        *lockFields[k] = locks[k / 3][k % 3];
        *glowFields[k] = glows[k / 3][k % 3];
    }
    descriptions(menu, page, stages);

    main.StartGameButtonPanel = &menu.ui.panel(page, "StartGameButtonPanel", false);
    slideInOnShow(*main.StartGameButtonPanel, {0.0f, -kStartRise});
    timeOfDay(menu, *main.StartGameButtonPanel, stages);
    Button& start = button(
        menu, *main.StartGameButtonPanel, "StartGame", "START", [&main] { main.StartGame(); },
        kBottomLeft, {400.0f, 110.0f}, kGreen);
    // Centred at 1260 and 400 wide, the button runs from 1060 to 1460, below the sun and its
    // label.
    start.gameObject().rect().anchoredPosition = {1260.0f, 150.0f};
    start.gameObject().getComponentInChildren<Text>()->fontSize = 56;
    stages.StartGameButton = &start;

    tellTheMenu(main, stages);
}

}  // namespace nm
