/*
 * Pins a rect to a fraction of its parent's width by giving both horizontal anchors the same
 * value.
 */
#include "driving/CheckPointFlag.h"

#include "platform/GameObject.h"

namespace nm {

void pinToShare(RectTransform& rect, float share) {
    rect.anchorMin.x = share;
    rect.anchorMax.x = share;
    rect.anchoredPosition = {0.0f, 0.0f};
}

void CheckPointFlag::SetFlagPostion(float share) {
    pinToShare(edgeRect ? *edgeRect : gameObject().rect(), share);
}

}  // namespace nm
