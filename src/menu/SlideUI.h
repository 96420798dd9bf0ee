#pragma once

#include "platform/Math.h"

namespace nm {

class GameObject;

// The slide the three slide components share: a jump to `from`, then a glide home to (0, 0)
// over `seconds`, both started in the same frame.
void slideIn(GameObject& rect, Vec2 from, float seconds);

}  // namespace nm
