#pragma once

#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace nm {

class Button;
class Image;
class Text;
class World;

// Builds the widget objects of a scene the way a scene file would lay them out.
class UiBuilder {
  public:
    explicit UiBuilder(World& world) : world_(world) {}

    // A full-screen root of UI objects, laid out for a 1920 x 1080 screen and scaled to the
    // real one.
    GameObject& canvas(std::string name);
    // A rect filling its parent; hidden when `visible` is false. A background with alpha above
    // 0 also takes touches, so what lies under the panel cannot be pressed.
    GameObject& panel(GameObject& parent, std::string name, bool visible = true,
                      Color background = {0.0f, 0.0f, 0.0f, 0.0f});
    Text& label(GameObject& parent, std::string name, std::string text, int fontSize = 32);
    // A rounded button named after its action; `onClick` runs on tap.
    Button& button(GameObject& parent, std::string name, std::string caption,
                   std::function<void()> onClick);
    // Places a rect by anchors and size, as a designer would.
    static void place(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size);

    // The palette every scene draws with.
    static constexpr Color kBackdrop{0.07f, 0.09f, 0.14f, 1.0f};
    static constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.72f};
    static constexpr Color kAccent{1.0f, 0.62f, 0.1f, 1.0f};
    static constexpr Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
    // Captions on accent buttons: white on the accent reads at barely 2:1, this at over 9:1.
    static constexpr Color kButtonInk{0.1f, 0.07f, 0.03f, 1.0f};
    // Paints a button's plate and gives its caption whichever ink reads better on it.
    static void paintButton(Button& button, Color plate);

  private:
    World& world_;
};

}  // namespace nm
