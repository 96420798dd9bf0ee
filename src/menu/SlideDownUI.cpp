/*
 * On each enable, settles which panel to move, its own object if none was set, and starts the
 * shared slide from a vertical offset.
 */
#include "menu/SlideDownUI.h"

#include "menu/SlideUI.h"
#include "platform/GameObject.h"

namespace nm {

InstanceSlot<SlideDownUI> SlideDownUI::instance{"SlideDownUI.instance"};

void SlideDownUI::awake() {
    instance.set(this);
}

void SlideDownUI::GetRectTransform() {
    if (!rectTransform) rectTransform = &gameObject();
}

void SlideDownUI::onEnable() {
    GetRectTransform();
    slideIn(*rectTransform, {0.0f, initialValue}, time);
}

}  // namespace nm
