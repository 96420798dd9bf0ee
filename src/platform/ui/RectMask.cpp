/*
 * Walks up from an object's parent and narrows one screen rect by every enabled mask that has a
 * rect, leaving the area they all share.
 */
#include "platform/ui/RectMask.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace nm {

std::optional<UiRect> RectMask::clipOf(const GameObject& object, Vec2 screenSize) {
    std::optional<UiRect> clip;
    // Starts at the parent, so a mask does not clip its own object.
    for (const GameObject* o = object.parent(); o; o = o->parent()) {
        const RectMask* mask = o->getComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        const auto rect = RectLayout::screenRect(*o, screenSize);
        if (!rect) continue;
        if (!clip) {
            clip = *rect;
            continue;
        }
        const float x0 = std::max(clip->x, rect->x);
        const float y0 = std::max(clip->y, rect->y);
        const float x1 = std::min(clip->x + clip->width, rect->x + rect->width);
        const float y1 = std::min(clip->y + clip->height, rect->y + rect->height);
        // Masks that do not overlap give size 0, not a negative one: spans 0..10 and 20..30 give
        // x0 20, x1 10, width 0.
        clip = UiRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return clip;
}

}  // namespace nm
