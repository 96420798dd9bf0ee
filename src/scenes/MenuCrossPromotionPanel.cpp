/*
 * Builds the dialog that promotes other games and the manager that controls it. The list in
 * StoreLinkConfig decides both the number of tiles and the width of the card, so a game is added
 * there and not here. Each tile's button passes its package name to the UTMManager, which also
 * holds the panel and handles the close button.
 */
#include <string>

#include "menu/ClosePanel.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuilder.h"
#include "telemetry/StoreLinkConfig.h"
#include "telemetry/UTMCrossPromotionManager.h"
#include "telemetry/UTMManager.h"

namespace nm {
namespace {

using namespace menuwidgets;

constexpr Vec2 kTile{360.0f, 400.0f};

// Splits a 0xRRGGBB value into channels from 0 to 1 with full opacity: 0xFF8000 gives red 1.0,
// green 128/255 or about 0.5, and blue 0.
Color colorOf(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            1.0f};
}

// One promoted game: its drawn icon, its title and the button that opens its store page.
void gameTile(MenuScene& menu, GameObject& card, UTMManager& utm, const PromotedGame& game,
              float x) {
    // An owned string, because the button's handler keeps a copy of it long after this call has
    // returned.
    const std::string package(game.package);
    Image& tile = plate(menu, card, "UTMTile_" + package, {x, 0.45f}, {0.0f, 0.0f}, kTile, kCard);
    Image& icon = plate(menu, tile.gameObject(), "UTMIcon_" + package, {0.5f, 1.0f},
                        {0.0f, -110.0f}, {170.0f, 170.0f}, colorOf(game.color));
    icon.raycastTarget = false;
    Text& glyph = label(menu, icon.gameObject(), "UTMGlyph_" + package, std::string(game.glyph), 72,
                        {0.5f, 0.5f}, {}, {170.0f, 170.0f});
    glyph.bold = true;
    label(menu, tile.gameObject(), "UTMTitle_" + package, std::string(game.title), 36, {0.5f, 1.0f},
          {0.0f, -240.0f}, {kTile.x - 20.0f, 50.0f})
        .bold = true;
    button(
        menu, tile.gameObject(), "UTM_" + package, "GET", [&utm, package] { utm.UTM(package); },
        {0.5f, 0.0f}, {240.0f, 80.0f}, kGreen)
        .gameObject()
        .rect()
        .anchoredPosition = {0.0f, 60.0f};
}

}  // namespace

// The cross-promotion dialog of the first menu visit of a launch: our other games over a
// dimmed menu.
void buildCrossPromotionPanel(MenuScene& menu) {
    const auto& games = StoreLinkConfig::promotedGames;
    // Each game takes its tile plus 40, with 120 for the margins: three games give 120 + 400 * 3 =
    // 1320. One game would give 520, so the minimum of 800 below applies.
    const float width = 120.0f + (kTile.x + 40.0f) * static_cast<float>(games.size());
    GameObject& panel = dialog(menu, "CrossPromotionPanel", "MORE GAMES FROM US",
                               {std::max(width, 800.0f), 580.0f});
    // The card is found by its name, the panel's name with "Card" added, and is dereferenced at
    // once. Renaming the panel means changing this string too.
    GameObject& card = *panel.child("CrossPromotionPanelCard");
    auto& utm = menu.world.create("UTMManager").addComponent<UTMManager>();
    utm.CrossPromotionPanel = &panel;
    menu.world.create("UTMCrossPromotionManager").addComponent<UTMCrossPromotionManager>();

    for (size_t i = 0; i < games.size(); ++i) {
        // Centres each tile in an equal share of the card: with three games the anchors are 1/6,
        // 1/2 and 5/6.
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(games.size());
        gameTile(menu, card, utm, games[i], x);
    }
    Button& close = button(
        menu, card, "CloseUTMCrossPromotion", "X", [&utm] { utm.CloseUTMCrossPromotion(); },
        {1.0f, 1.0f}, {80.0f, 80.0f}, kRed);
    close.gameObject().rect().anchoredPosition = {-50.0f, -50.0f};
    close.gameObject().addComponent<BackKey>();
    close.gameObject().addComponent<ClosePanel>();
}

}  // namespace nm
