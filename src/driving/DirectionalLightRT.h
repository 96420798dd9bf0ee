#pragma once

#include "platform/Component.h"

namespace nm {

// Marks the scene's sun for the tools that look for it; it does nothing itself.
class DirectionalLightRT : public Component {};

}  // namespace nm
