#pragma once

#include "platform/Math.h"

namespace nm {

class Button;
class GameObject;
class World;

// Moves a highlight over the buttons a player could tap right now, for a gamepad or joystick
// in the menus: `move` goes to the nearest such button in a direction, `press` clicks the
// highlighted one. A button counts while it can be pressed and a tap on its centre would reach
// it, so the buttons behind an open dialog are skipped. The highlight is forgotten when its
// button is destroyed or stops counting; the renderer draws it.
class UiNavigator {
  public:
    explicit UiNavigator(World& world);

    // `direction` in screen pixels, y down. With nothing highlighted, highlights the top-left
    // button instead.
    void move(Vec2 direction, Vec2 screenSize);
    // Clicks the highlighted button; with nothing highlighted, only highlights one. False when
    // nothing was clicked.
    bool press(Vec2 screenSize);
    // The highlighted button's object, or null.
    GameObject* highlighted(Vec2 screenSize);
    void clear() { highlighted_ = nullptr; }

  private:
    bool reachable(const Button& button, Vec2 screenSize) const;

    World& world_;
    GameObject* highlighted_ = nullptr;
};

}  // namespace nm
