#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace nm {

// Turns its object steadily while its first child stays upright in the world (a shine that
// turns behind a label that does not).
class RotateAround : public Component {
  public:
    Vec3 eular;  // degrees per second

  protected:
    void fixedUpdate() override;
};

}  // namespace nm
