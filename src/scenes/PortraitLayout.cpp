/*
 * Keeps a wide and a tall RectTransform per object and copies the matching one over the live rect.
 */
#include "scenes/PortraitLayout.h"

#include "platform/GameObject.h"

namespace nm {

void PortraitLayout::add(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform tall = object.rect();
    tall.anchorMin = tall.anchorMax = anchor;
    tall.anchoredPosition = position;
    tall.sizeDelta = size;
    entries_.push_back({&object, object.rect(), tall});
    // Forgetting the last shape makes the next apply() place the new object too.
    applied_.reset();
}

void PortraitLayout::apply(bool portrait) {
    if (applied_ == portrait) return;
    applied_ = portrait;
    for (const Entry& entry : entries_) entry.object->rect() = portrait ? entry.tall : entry.wide;
}

}  // namespace nm
