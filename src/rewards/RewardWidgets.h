#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nm::rewardui {

// Null-safe widget steps of the reward panels: a reference the scene left unset is skipped.
inline void setShown(Component* widget, bool shown) {
    if (widget) widget->gameObject().setActive(shown);
}
inline void setText(Text* label, std::string text) {
    if (label) label->setText(std::move(text));
}
inline void setInteractable(Button* button, bool interactable) {
    if (button) button->interactable = interactable;
}

}  // namespace nm::rewardui
