#pragma once

#include "platform/Component.h"

namespace nm {

// Keeps its object level about z in the world, whatever its parents turn.
class BoundRotation : public Component {
  public:
    bool z = false;

  protected:
    void update() override;
};

}  // namespace nm
