/*
 * On each enable, settles which panel to move, its own object if none was set, and starts the
 * shared slide from a horizontal offset.
 */
#include "menu/SlideLeftUI.h"

#include "menu/SlideUI.h"
#include "platform/GameObject.h"

namespace nm {

InstanceSlot<SlideLeftUI> SlideLeftUI::instance{"SlideLeftUI.instance"};

void SlideLeftUI::awake() {
    instance.set(this);
}

void SlideLeftUI::GetRectTransform() {
    if (!rectTransform) rectTransform = &gameObject();
}

void SlideLeftUI::onEnable() {
    GetRectTransform();
    slideIn(*rectTransform, {initialValue, 0.0f}, time);
}

}  // namespace nm
