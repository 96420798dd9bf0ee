#include "menu/LeftRightMove.h"

#include <cmath>

#include "platform/Time.h"

namespace nm {

void LeftRightMove::start() {
    startPosition_ = transform().localPosition;
}

void LeftRightMove::fixedUpdate() {
    const auto t = static_cast<float>(Time::time());
    transform().localPosition = {startPosition_.x + delta * std::sin(t * xSpeed),
                                 startPosition_.y + delta * std::sin(t * Yspeed),
                                 startPosition_.z + delta * std::sin(t * zSpeed)};
}

}  // namespace nm
