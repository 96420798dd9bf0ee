#include "packages/vehicles/ControlButton.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"

namespace nm {

void ControlButton::awake() {
    // The Button lives on the same object, so it cannot call a control that is gone.
    if (auto* button = getComponent<Button>()) {
        button->addOnPointerDown([this] { pressed = true; });
        button->addOnPointerUp([this] { pressed = false; });
    }
}

void ControlButton::onDisable() {
    pressed = false;
}

}  // namespace nm
