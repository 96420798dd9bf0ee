#pragma once

#include <string>

#include "platform/Math.h"

namespace nm {

class GameObject;
class Image;
struct MenuScene;

// Widgets the wheel, calendar and store pages share, in the menu's look.
namespace rewardwidgets {

// A dialog inside `page` (it shows and scales with the page): a dimmed page under a card of
// `size` with a title; returns the dialog, hidden, and sets `card`.
GameObject& pageDialog(MenuScene& menu, GameObject& page, std::string name, std::string title,
                       Vec2 size, GameObject*& card);
// A disc of `color`, centred in `parent` unless moved; it takes no touches.
Image& disc(MenuScene& menu, GameObject& parent, std::string name, float size, Color color,
            Vec2 position = {});

}  // namespace rewardwidgets
}  // namespace nm
