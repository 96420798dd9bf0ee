#pragma once

#include <string>

#include "platform/Math.h"

namespace nm {

// A picture as the renderers draw it: a named vertical blend from `top` to `bottom`.
struct Texture {
    std::string name;
    Color top;
    Color bottom;
};

}  // namespace nm
