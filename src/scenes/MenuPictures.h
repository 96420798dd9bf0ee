#pragma once

#include <string>

#include "platform/Math.h"

namespace nm {

class GameObject;
class Image;
struct MenuScene;

// Pictures of the garage, modes and stages pages, made of the game's painted sprites.
namespace menupictures {

// Width over height of the painted car sprites.
constexpr float kCarAspect = 128.0f / 100.0f;

// A car seen from the front (or from behind), `width` wide, in its body colour; the body is
// the returned image, its details a child drawn over it. Takes no touches.
Image& car(MenuScene& menu, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
           float width, Color body, bool front = true);
// A padlock `height` tall, shackle and body.
void padlock(MenuScene& menu, GameObject& parent, const std::string& name, Vec2 anchor,
             Vec2 position, float height, Color color);
// A coin, as on the top bar's balance.
void coin(MenuScene& menu, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
          float size);
// A painted sprite (a tree, a rock, ...) by its name, `size` big.
Image& sprite(MenuScene& menu, GameObject& parent, const std::string& name,
              const std::string& sprite, Vec2 anchor, Vec2 position, Vec2 size,
              Color tint = {1.0f, 1.0f, 1.0f, 1.0f});

}  // namespace menupictures
}  // namespace nm
