/*
 * Starts a tween pair on each enabling: a near-instant drop to clear, then half a second up to
 * opaque. img must be set before that, directly or through GetRectTransform.
 */
#include "menu/FadeInUI.h"

#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace nm {

InstanceSlot<FadeInUI> FadeInUI::instance{"FadeInUI.instance"};

void FadeInUI::awake() {
    instance.set(this);
}

void FadeInUI::GetRectTransform() {
    if (!img) img = getComponent<Image>();
}

void FadeInUI::onEnable() {
    if (!img) return;
    tweens::sequence()
        .append(tweens::fade(*img, 0.0f, 0.00001))
        .append(tweens::fade(*img, 1.0f, 0.5));
}

void FadeInUI::onDisable() {
    if (img) tweens::fade(*img, 0.0f, 0.000025);
}

}  // namespace nm
