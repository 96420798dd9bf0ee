#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace nm {

// A light on its object; a directional one lights everything from its object's rotation.
class Light : public Component {
  public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
};

}  // namespace nm
