/*
 * Recomputes the position on each fixed step from the recorded start and the current game time, so
 * the offset never accumulates.
 */
#include "menu/LeftRightMove.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace nm {

void LeftRightMove::start() {
    // Records the same kind of position that fixedUpdate() writes; the two branches must match.
    if (gameObject().hasRect()) {
        const Vec2 at = gameObject().rect().anchoredPosition;
        startPosition_ = {at.x, at.y, 0.0f};
    } else {
        startPosition_ = transform().localPosition;
    }
}

void LeftRightMove::fixedUpdate() {
    const auto t = static_cast<float>(Time::time());
    // An axis with speed 0 has sine 0 and stays put.
    const Vec3 at{startPosition_.x + delta * std::sin(t * xSpeed),
                  startPosition_.y + delta * std::sin(t * Yspeed),
                  startPosition_.z + delta * std::sin(t * zSpeed)};
    if (gameObject().hasRect()) {
        gameObject().rect().anchoredPosition = {at.x, at.y};
    } else {
        transform().localPosition = at;
    }
}

}  // namespace nm
