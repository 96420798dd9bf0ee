/*
 * Turns a loss of focus into an ordinary click on the same object's button, so the button's own
 * check decides whether anything happens.
 */
#include "platform/ui/PressOnFocusLoss.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"

namespace nm {

void PressOnFocusLoss::onApplicationFocus(bool focused) {
    if (focused) return;
    if (Button* button = gameObject().getComponent<Button>()) button->click();
}

}  // namespace nm
