#pragma once

#include <functional>
#include <string>

#include "platform/Math.h"

namespace nm {

class Button;
class GameObject;
class Image;
class Text;
struct MenuScene;

// The main menu's look, shared by its panel builders.
namespace menuwidgets {

// Colours of the menu, over the scene palette of UiBuilder; each button colour carries white or
// dark captions at 4.5:1 or better, pressed too.
constexpr Color kPanel{0.11f, 0.14f, 0.22f, 0.97f};
constexpr Color kCard{0.16f, 0.2f, 0.3f, 1.0f};
constexpr Color kBlue{0.1f, 0.38f, 0.78f, 1.0f};
constexpr Color kGreen{0.2f, 0.72f, 0.36f, 1.0f};
constexpr Color kRed{0.75f, 0.18f, 0.15f, 1.0f};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color kMuted{0.7f, 0.76f, 0.86f, 1.0f};

// A full-screen page under the top bar, hidden until the routing shows it, with its title.
GameObject& page(MenuScene& menu, std::string name, std::string title);
// A dialog over a dimmed menu: a card of `size` in the middle with a title.
GameObject& dialog(MenuScene& menu, std::string name, std::string title, Vec2 size);
// Makes `object`, which rests at the anchored position (0, 0), slide home from `from` each time
// it is shown: from the side for an x offset, from below for a negative y and from above for a
// positive one.
void slideInOnShow(GameObject& object, Vec2 from);
// A see-through layer over all of `parent` whose contents slide home from `from` each time it
// is shown, landing exactly where they were laid out.
GameObject& slidingLayer(MenuScene& menu, GameObject& parent, std::string name, Vec2 from);
// A menu button: clicks play the menu's click sound, then run `onClick`.
Button& button(MenuScene& menu, GameObject& parent, std::string name, std::string caption,
               std::function<void()> onClick, Vec2 anchor, Vec2 size, Color color);
// The page's back button (top left, answers the back key).
Button& backButton(MenuScene& menu, GameObject& page, std::string name,
                   std::function<void()> onClick);
// A rounded plate of `color`.
Image& plate(MenuScene& menu, GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
             Vec2 size, Color color);
Text& label(MenuScene& menu, GameObject& parent, std::string name, std::string text, int fontSize,
            Vec2 anchor, Vec2 position, Vec2 size);

}  // namespace menuwidgets
}  // namespace nm
