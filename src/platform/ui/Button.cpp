#include "platform/ui/Button.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"

namespace nm {

void Button::removeAllListeners() {
    onClick_.clear();
    onPointerDown_.clear();
    onPointerUp_.clear();
}

void Button::fire(const std::vector<Listener>& listeners) {
    // A copy: a listener may add listeners or destroy the button's scene.
    auto copy = listeners;
    for (auto& listener : copy) listener();
}

bool Button::click() {
    // A click between frames meets a whole scene, its creation calls run.
    engine().scenes().finishBuild();
    if (!canBePressed()) return false;
    fire(onClick_);
    return true;
}

bool Button::pointerDown() {
    if (!canBePressed()) return false;
    pressed_ = true;
    fire(onPointerDown_);
    return true;
}

Color Button::tint() const {
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

Image* Button::graphic() const {
    return targetGraphic ? targetGraphic : getComponent<Image>();
}

bool Button::pointerUp() {
    if (!pressed_) return false;
    pressed_ = false;
    fire(onPointerUp_);
    return true;
}

}  // namespace nm
