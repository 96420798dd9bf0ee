#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace nm {

// Keeps the sky mesh around its target, so the horizon never comes nearer.
class Skybox : public Component {
  public:
    GameObject* Target = nullptr;
    Vec3 Offset;

  protected:
    void lateUpdate() override;
};

}  // namespace nm
