#pragma once

#include "platform/Math.h"

namespace nm {

class GameObject;

// An object's rotation in the world as Euler degrees: the sum of its own and its ancestors'
// angles. Exact for turns about one axis, which is what the menu's props and shines make.
Vec3 worldEuler(const GameObject& object);

}  // namespace nm
