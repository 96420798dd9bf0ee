/*
 * Builds the profile page and hands its changing texts to the MainManager. Each statistic starts
 * out as "0" on its card, and buildProfilePanel stores pointers to the value texts in the manager,
 * so they can be updated after the build. The buttons just forward to the manager; no state is
 * kept here.
 */
#include "menu/MainManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

using namespace menuwidgets;

// A statistic: its caption and its value on a card in the row at `x`.
Text& statistic(MenuScene& menu, GameObject& panel, std::string name, std::string caption,
                float x) {
    Image& card = plate(menu, panel, name + "Card", {x, 0.62f}, {}, {440.0f, 240.0f}, kCard);
    label(menu, card.gameObject(), name + "Caption", std::move(caption), 32, {0.5f, 1.0f},
          {0.0f, -50.0f}, {400.0f, 50.0f})
        .color = kMuted;
    // The name is moved in its last use; the names of the card and the caption have to be built
    // from it first.
    Text& value = label(menu, card.gameObject(), std::move(name), "0", 80, {0.5f, 0.5f},
                        {0.0f, -20.0f}, {400.0f, 100.0f});
    value.bold = true;
    value.color = UiBuilder::kAccent;
    return value;
}

}  // namespace

// The profile page: the player's statistics and the outward links.
void buildProfilePanel(MenuScene& menu) {
    MainManager& main = menu.main;
    GameObject& panel = page(menu, "ProfilePanel", "PROFILE");
    main.ProfilePanel = &panel;
    // The capture refers to the manager itself, not to the local reference, so the call still
    // works after this function returns, as long as the manager lives.
    backButton(menu, panel, "HideProfilePanel", [&main] { main.HideProfilePanel(); });

    main.TotalLevelsClearedText =
        &statistic(menu, panel, "TotalLevelsClearedText", "LEVELS CLEARED", 0.25f);
    main.EndlessHighscoreText =
        &statistic(menu, panel, "EndlessHighscoreText", "ENDLESS BEST", 0.5f);
    main.TimeTrialHighscoreText =
        &statistic(menu, panel, "TimeTrialHighscoreText", "TIME TRIAL BEST", 0.75f);
    Text& level =
        label(menu, panel, "ProfileLevelText", "LVL - 1", 44, {0.5f, 0.4f}, {}, {600.0f, 60.0f});
    // The manager keeps a list of level texts, so this one is appended, while the statistics above
    // are single pointers.
    main.PlayerLevelNumberText.push_back(&level);

    button(
        menu, panel, "MoreGames", "More Games", [&main] { main.MoreGames(); }, {0.3f, 0.2f},
        {340.0f, 96.0f}, kBlue);
    button(
        menu, panel, "RateUs", "Rate Us", [&main] { main.RateUs(); }, {0.5f, 0.2f}, {340.0f, 96.0f},
        UiBuilder::kAccent);
    button(
        menu, panel, "PrivacyPolicy", "Privacy Policy", [&main] { main.PrivacyPolicy(); },
        {0.7f, 0.2f}, {340.0f, 96.0f}, kCard);
}

}  // namespace nm
