/*
 * On each enable, falls back to its own object if no panel was set and starts the shared slide
 * along y.
 */
#include "menu/SlideUpUI.h"

#include "menu/SlideUI.h"
#include "platform/GameObject.h"

namespace nm {

InstanceSlot<SlideUpUI> SlideUpUI::instance{"SlideUpUI.instance"};

void SlideUpUI::awake() {
    instance.set(this);
}

void SlideUpUI::GetRectTransform() {
    if (!rectTransform) rectTransform = &gameObject();
}

void SlideUpUI::onEnable() {
    GetRectTransform();
    slideIn(*rectTransform, {0.0f, initialValue}, time);
}

}  // namespace nm
