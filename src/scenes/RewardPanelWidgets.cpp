/*
 * Builds a hidden dialog and a round plate from the menu's own widgets, leaving the caller to add
 * content to the card it gets back.
 */
#include "scenes/RewardPanelWidgets.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm::rewardwidgets {

GameObject& pageDialog(MenuScene& menu, GameObject& page, std::string name, std::string title,
                       Vec2 size, GameObject*& card) {
    GameObject& panel = menu.ui.panel(page, std::move(name), false, UiBuilder::kDim);
    // `name` was moved into the panel, so the children take theirs from the panel itself: "Gift"
    // gives "GiftCard" and "GiftTitle".
    card = &menuwidgets::plate(menu, panel, panel.name() + "Card", {0.5f, 0.5f}, {}, size,
                               menuwidgets::kPanel)
                .gameObject();
    // The title stays 100 units narrower than the card, so a card 800 wide gives it 700.
    menuwidgets::label(menu, *card, panel.name() + "Title", std::move(title), 56, {0.5f, 1.0f},
                       {0.0f, -70.0f}, {size.x - 100.0f, 80.0f})
        .bold = true;
    return panel;
}

Image& disc(MenuScene& menu, GameObject& parent, std::string name, float size, Color color,
            Vec2 position) {
    Image& image = menuwidgets::plate(menu, parent, std::move(name), {0.5f, 0.5f}, position,
                                      {size, size}, color);
    // Equal sides keep the circle sprite round.
    image.sprite = "Circle";
    image.raycastTarget = false;
    return image;
}

}  // namespace nm::rewardwidgets
