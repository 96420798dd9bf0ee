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
    // A rect filling its parent; hidden when `visible` is false.
    GameObject& panel(GameObject& parent, std::string name, bool visible = true);
    // Gives an object a coloured background that also stops touches reaching what lies behind.
    Image& backdrop(GameObject& object, Color color, std::string sprite = "");
    // A label filling its parent's width, one line high for its font size.
    Text& label(GameObject& parent, std::string name, std::string text, int fontSize = 32);
    // A rounded button named after its action; `onClick` runs on tap.
    Button& button(GameObject& parent, std::string name, std::string caption,
                   std::function<void()> onClick);
    // Places a rect by anchors and size, as a designer would.
    static void place(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size);

  private:
    World& world_;
};

}  // namespace nm
