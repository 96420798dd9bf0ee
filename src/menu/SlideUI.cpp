/*
 * Puts a panel at an offset with a one-millisecond tween and glides it to its anchor origin.
 */
#include "menu/SlideUI.h"

#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"

namespace nm {

void slideIn(GameObject& rect, Vec2 from, float seconds) {
    tweens::anchorPos(rect, from, 0.001);
    tweens::anchorPos(rect, {0.0f, 0.0f}, seconds);
}

}  // namespace nm
