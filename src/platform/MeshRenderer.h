#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Material.h"

namespace nm {

// Draws its object with a material, which several renderers may share: a change to the
// material shows on all of them.
class MeshRenderer : public Component {
  public:
    std::shared_ptr<Material> sharedMaterial;
};

}  // namespace nm
