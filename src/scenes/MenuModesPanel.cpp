/*
 * Builds the mode selection page and the ModesManager that runs it. Modes are numbered 1 to 4, and
 * the cards, highlights, descriptions and direction choosers are added to their lists in that
 * order, so mode n is at index n - 1 throughout. The three open modes share one chooser routine,
 * driven by a table of pointers to ModesManager's members, while career gets a single button to
 * its levels. At the end tellTheMenu gives MainManager its access to ModesManager, which needs the
 * lists to be filled.
 */
#include <string>

#include "menu/MainManager.h"
#include "menu/ModesManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuPictures.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

using namespace menuwidgets;

// Offsets from this anchor are plain positions counted from the parent's lower left corner, x to
// the right and y upwards.
constexpr Vec2 kBottomLeft{0.0f, 0.0f};
constexpr Vec2 kCardSize{400.0f, 440.0f};
constexpr float kCardY = 600.0f;
constexpr float kCardsSlide = 900.0f;
// Enough to start the description out of sight: its panels reach from y = 75 to 325, so 360 lower
// their top is at -35, below the page's edge.
constexpr float kDescriptionRise = 360.0f;
constexpr Color kLockShade{0.03f, 0.04f, 0.07f, 0.8f};

// What each mode card shows, in mode order.
struct ModeLook {
    const char* title;
    const char* tagline;
    const char* description;
    Color color;
};
// Indexed by mode number less one, so the order must stay as the mode numbers have it.
constexpr ModeLook kModes[] = {
    {"CAREER",
     "60 LEVELS",
     "Sixty missions against the clock. Checkpoints add time, near misses add a little more.",
     {0.16f, 0.5f, 0.9f, 1.0f}},
    {"ENDLESS",
     "50 HITS AND OUT",
     "Drive on for as long as you can take it: the run ends on the fiftieth hit.",
     {0.86f, 0.26f, 0.22f, 1.0f}},
    {"TIME TRIAL",
     "BEAT THE CLOCK",
     "Score all you can before the clock runs out. Close passes pay the most.",
     {0.55f, 0.3f, 0.85f, 1.0f}},
    {"FREE RIDE",
     "NO LIMITS",
     "No clock, no hit limit: cruise the road until you have had enough.",
     {0.2f, 0.62f, 0.36f, 1.0f}},
};

// Modes count from 1: the centres fall at 300, 740, 1180 and 1620. Cards are 400 wide, so 40 units
// stay free between neighbours, enough for the 12-unit rims of two highlights.
float cardX(int mode) {
    return 300.0f + 440.0f * static_cast<float>(mode - 1);
}

// A lock over `parent` that takes its touches, with the level that opens it under a padlock
// (none when `padlock` is 0).
GameObject& lockOver(MenuScene& menu, GameObject& parent, const std::string& name, Vec2 size,
                     int fromLevel, float padlock) {
    Image& shade = plate(menu, parent, name, {0.5f, 0.5f}, {}, size, kLockShade);
    if (padlock > 0.0f) {
        menupictures::padlock(menu, shade.gameObject(), name + "Padlock", {0.5f, 0.5f},
                              {0.0f, padlock * 0.25f}, padlock, kMuted);
    }
    // The caption moves with the padlock's size: at 120 the padlock sits 30 above the centre and
    // the caption 66 below it; at 0 the caption is centred.
    label(menu, shade.gameObject(), name + "Level", "LEVEL " + std::to_string(fromLevel), 30,
          {0.5f, 0.5f}, {0.0f, -padlock * 0.55f}, {size.x, 44.0f})
        .bold = true;
    return shade.gameObject();
}

// Mode `n`'s card: its highlight behind it, its picture, name and best score; a tap shows
// the mode.
void modeCard(MenuScene& menu, GameObject& page, ModesManager& modes, int n) {
    const ModeLook& look = kModes[n - 1];
    // The highlight is made before the card and beside it in the tree, so the card covers all but
    // a 12-unit rim. Mode 1 starts out highlighted, matching the chooser that buildModesPanel
    // leaves active.
    Image& glow = plate(menu, page, "ModeGlow" + std::to_string(n), kBottomLeft, {cardX(n), kCardY},
                        {kCardSize.x + 24.0f, kCardSize.y + 24.0f}, UiBuilder::kAccent);
    glow.gameObject().setActive(n == 1);
    modes.CurrentModesGlow.push_back(&glow.gameObject());

    // buildModesPanel finds the card again by this name, so the two must change together. The
    // caption is empty because the card carries its own labels.
    Button& card = button(
        menu, page, "ShowModes" + std::to_string(n), "", [&modes, n] { modes.ShowModes(n); },
        kBottomLeft, kCardSize, menuwidgets::kCard);
    card.gameObject().rect().anchoredPosition = {cardX(n), kCardY};
    GameObject& face = card.gameObject();
    Image& art = plate(menu, face, "ModeArt" + std::to_string(n), {0.5f, 1.0f}, {0.0f, -120.0f},
                       {360.0f, 210.0f}, look.color);
    // The picture covers much of the card, so it must let taps through to the button.
    art.raycastTarget = false;
    menupictures::sprite(menu, art.gameObject(), "ModeRoad" + std::to_string(n), "", {0.5f, 0.0f},
                         {0.0f, 40.0f}, {360.0f, 70.0f}, {0.1f, 0.11f, 0.14f, 0.9f});
    menupictures::car(menu, art.gameObject(), "ModeCar" + std::to_string(n), {0.5f, 0.0f},
                      {0.0f, 80.0f}, 150.0f, {0.95f, 0.95f, 0.97f, 1.0f}, false);
    label(menu, face, "ModeTitle" + std::to_string(n), look.title, 46, {0.5f, 0.0f}, {0.0f, 170.0f},
          {380.0f, 60.0f})
        .bold = true;
    label(menu, face, "ModeTagline" + std::to_string(n), look.tagline, 28, {0.5f, 0.0f},
          {0.0f, 120.0f}, {380.0f, 40.0f})
        .color = kMuted;
}

// The best score of an open mode on its card: "BEST" and the number, "---" before any.
Text& bestScore(MenuScene& menu, GameObject& card, const std::string& name) {
    label(menu, card, name + "Caption", "BEST", 26, {0.5f, 0.0f}, {-70.0f, 55.0f}, {120.0f, 40.0f})
        .color = kGold;
    Text& score = label(menu, card, name, "---", 36, {0.5f, 0.0f}, {40.0f, 55.0f}, {200.0f, 44.0f});
    score.bold = true;
    return score;
}

// The description of each mode, under the cards.
void descriptions(MenuScene& menu, GameObject& area, ModesManager& modes) {
    for (int n = 1; n <= 4; ++n) {
        const ModeLook& look = kModes[n - 1];
        Image& panel = plate(menu, area, "ModeSpecs" + std::to_string(n), kBottomLeft,
                             {560.0f, 200.0f}, {960.0f, 250.0f}, menuwidgets::kPanel);
        // All four descriptions lie in the same place, so they start hidden and one is brought up
        // at a time.
        panel.gameObject().setActive(false);
        Text& title = label(menu, panel.gameObject(), "ModeSpecsTitle" + std::to_string(n),
                            look.title, 40, {0.0f, 1.0f}, {470.0f, -45.0f}, {880.0f, 56.0f});
        title.bold = true;
        title.align = TextAlign::Left;
        Text& text = label(menu, panel.gameObject(), "ModeSpecsText" + std::to_string(n),
                           look.description, 30, {0.5f, 0.5f}, {0.0f, -30.0f}, {880.0f, 130.0f});
        text.wrap = true;
        text.align = TextAlign::Left;
        text.color = kMuted;
        modes.ModesSpecs.push_back(&panel.gameObject());
    }
}

// One direction button of an open mode, with its highlight behind it.
GameObject& directionButton(MenuScene& menu, GameObject& chooser, const std::string& name,
                            const std::string& caption, float x, std::function<void()> select,
                            const std::string& glowName, GameObject*& glow) {
    // The frame is made first so that the button covers all but a 10-unit rim of it. Its address
    // goes out through `glow`, a reference to the caller's pointer, here a ModesManager field,
    // while the button itself is returned.
    Image& frame = plate(menu, chooser, glowName, kBottomLeft, {x, 290.0f}, {270.0f, 104.0f},
                         UiBuilder::kAccent);
    frame.gameObject().setActive(false);
    glow = &frame.gameObject();
    Button& b = button(menu, chooser, name, caption, std::move(select), kBottomLeft,
                       {250.0f, 84.0f}, menuwidgets::kCard);
    b.gameObject().rect().anchoredPosition = {x, 290.0f};
    b.gameObject().getComponentInChildren<Text>()->fontSize = 34;
    return b.gameObject();
}

// The chooser of an open mode: one-way and two-way (the latter locked below its level) and
// the button on to the stages.
struct OpenModeParts {
    const char* name;  // as in the direction routine's name
    // Pointers to members say which ModesManager routine and fields belong to the mode, so
    // openModeChooser can serve every open mode without a branch for each.
    void (ModesManager::*selectDirection)(int);
    GameObject* ModesManager::*oneWayGlow;
    GameObject* ModesManager::*twoWayGlow;
    GameObject* ModesManager::*oneWayLock;
    GameObject* ModesManager::*twoWayLock;
    Button* ModesManager::*stageSelect;
    // Levels written on the locks. Here they only reach the captions, so they have to agree with
    // the levels at which ModesManager really opens the mode and its two-way road.
    int oneWayFrom, twoWayFrom;
};

// Starts at mode 2, since career has no direction to choose: mode n is at index n - 2.
constexpr OpenModeParts kOpenModes[] = {
    {"Endless", &ModesManager::SelectEndlessModesDirection, &ModesManager::CurrentEndlessOneWayGlow,
     &ModesManager::CurrentEndlessTwoWayGlow, &ModesManager::EndlessOneWayLock,
     &ModesManager::EndlessTwoWayLock, &ModesManager::EndlessStageSelectButton, 2, 20},
    {"TimeTrial", &ModesManager::SelectTimeTrialModesDirection,
     &ModesManager::CurrentTimeTrialOneWayGlow, &ModesManager::CurrentTimeTrialTwoWayGlow,
     &ModesManager::TimeTrialOneWayLock, &ModesManager::TimeTrialTwoWayLock,
     &ModesManager::TimeTrialStageSelectButton, 6, 24},
    {"FreeRide", &ModesManager::SelectFreeRideModesDirection,
     &ModesManager::CurrentFreeRideOneWayGlow, &ModesManager::CurrentFreeRideTwoWayGlow,
     &ModesManager::FreeRideOneWayLock, &ModesManager::FreeRideTwoWayLock,
     &ModesManager::FreeRideStageSelectButton, 14, 32},
};

void openModeChooser(MenuScene& menu, GameObject& chooser, GameObject& card, ModesManager& modes,
                     const OpenModeParts& parts, int mode) {
    const std::string routine = "Select" + std::string(parts.name) + "ModesDirection";
    // The button handlers below copy this lambda, as it is gone when the function returns. The
    // `parts` it refers to must last as long as the buttons, which holds for entries of
    // kOpenModes.
    const auto select = [&modes, &parts](int d) { (modes.*parts.selectDirection)(d); };
    directionButton(
        menu, chooser, routine + "1", "ONE WAY", 1130.0f, [select] { select(1); },
        "Current" + std::string(parts.name) + "OneWayGlow", modes.*parts.oneWayGlow);
    GameObject& twoWay = directionButton(
        menu, chooser, routine + "2", "TWO WAY", 1390.0f, [select] { select(2); },
        "Current" + std::string(parts.name) + "TwoWayGlow", modes.*parts.twoWayGlow);
    // The two locks cover different things. The two-way lock lies on its button, too low for a
    // padlock; the one-way lock covers the mode's whole card, so the mode can't be picked while it
    // shows. Endless reads "LEVEL 2" on the card and "LEVEL 20" on the two-way button.
    modes.*parts.twoWayLock = &lockOver(menu, twoWay, parts.name + std::string("TwoWayLock"),
                                        {250.0f, 84.0f}, parts.twoWayFrom, 0.0f);
    modes.*parts.oneWayLock = &lockOver(menu, card, parts.name + std::string("OneWayLock"),
                                        kCardSize, parts.oneWayFrom, 120.0f);

    Button& next = button(
        menu, chooser, parts.name + std::string("StageSelectButton"), "CHOOSE STAGE",
        [&modes, mode] { modes.SelectMode(mode); }, kBottomLeft, {400.0f, 100.0f}, kGreen);
    next.gameObject().rect().anchoredPosition = {1260.0f, 150.0f};
    modes.*parts.stageSelect = &next;
}

// Gives MainManager callbacks into ModesManager. The selected mode and direction are read at each
// call, so later choices are seen; the list of descriptions and the first highlight are taken as
// they stand now. Both lists must be filled by then, as front() needs an element.
void tellTheMenu(MainManager& main, ModesManager& modes) {
    main.peers.ModeSelected = [] { return ModesManager::ModeSelected; };
    main.peers.DirectionSelected = [&modes] { return modes.DirectionSelected; };
    main.peers.UnlockModes = [&modes] { modes.UnlockModes(); };
    main.peers.ShowModes = [&modes](int choice) { modes.ShowModes(choice); };
    main.peers.ModesSpecs = modes.ModesSpecs;
    main.peers.FirstModeGlow = modes.CurrentModesGlow.front();
}

}  // namespace

// The modes page: four mode cards with their locks and best scores, the chosen mode's
// description, and its road direction (open modes) or the way on to the levels.
void buildModesPanel(MenuScene& menu) {
    MainManager& main = menu.main;
    GameObject& page = menuwidgets::page(menu, "ModesPanel", "SELECT MODE");
    main.ModesPanel = &page;
    menuwidgets::backButton(menu, page, "ModesPanelBack", [&main] { main.ModesPanelBack(); });
    // The manager sits on an object of its own in the world, not on the page, so hiding the page
    // doesn't deactivate it. Many handlers here hold a reference to it, so it must outlive the
    // buttons.
    auto& modes = menu.world.create("ModesManager").addComponent<ModesManager>();

    // The cards come in from the right as the page opens; the description rises whenever
    // it comes up.
    GameObject& row = slidingLayer(menu, page, "ModeCards", {kCardsSlide, 0.0f});
    std::vector<GameObject*> cards;
    for (int n = 1; n <= 4; ++n) {
        modeCard(menu, row, modes, n);
        cards.push_back(row.child("ShowModes" + std::to_string(n)));
    }
    // `cards` counts from 0, so index 1 is mode 2. Career's card gets no best score.
    modes.EndlessHighScoreText = &bestScore(menu, *cards[1], "EndlessHighScoreText");
    modes.TimeTrialHighScoreText = &bestScore(menu, *cards[2], "TimeTrialHighScoreText");
    modes.FreeRideHighScoreText = &bestScore(menu, *cards[3], "FreeRideHighScoreText");

    main.AllModeSpecPanel = &menu.ui.panel(page, "AllModeSpecPanel");
    slideInOnShow(*main.AllModeSpecPanel, {0.0f, -kDescriptionRise});
    descriptions(menu, *main.AllModeSpecPanel, modes);

    GameObject& directions = menu.ui.panel(page, "SelectDirectionPanel");
    modes.SelectDirectionPanel = &directions;
    for (int n = 1; n <= 4; ++n) {
        GameObject& chooser = menu.ui.panel(directions, "SelectDirections" + std::to_string(n));
        chooser.setActive(n == 1);
        modes.SelectDirectionsPanel.push_back(&chooser);
        // Career goes straight on to its levels. Skipping the rest also keeps the index n - 2
        // below from turning negative.
        if (n == 1) {
            Button& levels = button(
                menu, chooser, "SelectMode1", "CHOOSE LEVEL", [&modes] { modes.SelectMode(1); },
                kBottomLeft, {400.0f, 100.0f}, kGreen);
            levels.gameObject().rect().anchoredPosition = {1260.0f, 150.0f};
            continue;
        }
        // Mode 2 takes cards[1] and kOpenModes[0], the endless entry.
        openModeChooser(menu, chooser, *cards[static_cast<size_t>(n - 1)], modes, kOpenModes[n - 2],
                        n);
    }
    // The two hints share one spot, centred under the direction buttons' middle at x = (1130 +
    // 1390) / 2 = 1260, so both start hidden.
    Text& oneWay = label(menu, directions, "OneWayTextLabel", "All traffic drives your way", 28,
                         kBottomLeft, {1260.0f, 370.0f}, {560.0f, 40.0f});
    oneWay.color = kMuted;
    oneWay.gameObject().setActive(false);
    modes.OneWayTextLabel = &oneWay.gameObject();
    Text& twoWay = label(menu, directions, "TwoWayTextLabel", "Oncoming traffic on the left", 28,
                         kBottomLeft, {1260.0f, 370.0f}, {560.0f, 40.0f});
    twoWay.color = kMuted;
    twoWay.gameObject().setActive(false);
    modes.TwoWayTextLabel = &twoWay.gameObject();

    tellTheMenu(main, modes);
}

}  // namespace nm
