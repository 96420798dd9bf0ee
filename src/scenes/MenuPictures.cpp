/*
 * Composes small pictures out of tinted sprites, each on a panel of its own. Shapes made by sprite
 * are placed, given their image and taken out of touch handling in one step; car, padlock and coin
 * stack such shapes and rely on later ones being drawn over earlier ones. Sizes inside a picture
 * are fractions of the one measure the caller gives, so its shapes scale together.
 */
#include "scenes/MenuPictures.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm::menupictures {

Image& sprite(MenuScene& menu, GameObject& parent, const std::string& name,
              const std::string& sprite, Vec2 anchor, Vec2 position, Vec2 size, Color tint) {
    GameObject& object = menu.ui.panel(parent, name);
    UiBuilder::place(object, anchor, position, size);
    Image& image = object.addComponent<Image>();
    image.sprite = sprite;
    image.color = tint;
    image.raycastTarget = false;
    return image;
}

Image& car(MenuScene& menu, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
           float width, Color body, bool front) {
    // The height follows from the width: a car 110 wide comes out 110 / 1.28, about 86 tall.
    const Vec2 size{width, width / kCarAspect};
    Image& paint = sprite(menu, parent, name, front ? "CarFrontBody" : "CarRearBody", anchor,
                          position, size, body);
    // The detail keeps the default white tint, so the chosen colour reaches the body alone.
    sprite(menu, paint.gameObject(), name + "Detail", front ? "CarFrontDetail" : "CarRearDetail",
           {0.5f, 0.5f}, {}, size);
    return paint;
}

void padlock(MenuScene& menu, GameObject& parent, const std::string& name, Vec2 anchor,
             Vec2 position, float height, Color color) {
    GameObject& holder = menu.ui.panel(parent, name);
    UiBuilder::place(holder, anchor, position, {height, height});
    const float ring = height * 0.62f;
    sprite(menu, holder, name + "Shackle", "Circle", {0.5f, 0.5f}, {0.0f, height * 0.2f},
           {ring, ring}, color);
    // The hole is a dark disc over the ring, not a cut-out: at height 100 the ring is 62 wide and
    // the hole about 35.
    sprite(menu, holder, name + "ShackleHole", "Circle", {0.5f, 0.5f}, {0.0f, height * 0.2f},
           {ring * 0.56f, ring * 0.56f}, {0.08f, 0.1f, 0.15f, 1.0f});
    // Made after the shackle so that it covers the ring's lower end.
    Image& body =
        menuwidgets::plate(menu, holder, name + "Body", {0.5f, 0.5f}, {0.0f, -height * 0.17f},
                           {height * 0.8f, height * 0.6f}, color);
    // This shape comes from plate, not sprite, so its touches are switched off here.
    body.raycastTarget = false;
    sprite(menu, body.gameObject(), name + "Keyhole", "Circle", {0.5f, 0.5f}, {0.0f, 2.0f},
           {height * 0.14f, height * 0.14f}, {0.08f, 0.1f, 0.15f, 1.0f});
}

void coin(MenuScene& menu, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
          float size) {
    Image& outer =
        sprite(menu, parent, name, "Circle", anchor, position, {size, size}, menuwidgets::kGold);
    sprite(menu, outer.gameObject(), name + "Inner", "Circle", {0.5f, 0.5f}, {},
           {size * 0.64f, size * 0.64f}, {1.0f, 0.9f, 0.45f, 1.0f});
}

}  // namespace nm::menupictures
