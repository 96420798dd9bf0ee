/*
 * Reapplies the settings every frame, so later changes to these elements don't last.
 */
#include "menu/AssignMaterialToUIElements.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nm {

void AssignMaterialToUIElements::assign() {
    for (Text* text : Texts) {
        if (!text) continue;
        text->material = UIDefaultMaterial;
        text->raycastTarget = false;
    }
    for (Image* image : Images) {
        if (!image) continue;
        image->material = UIDefaultMaterial;
        image->raycastTarget = false;
    }
    // Buttons come last: a button's image may also be in Images, where the loop above has just
    // turned its touches off.
    for (Button* button : Buttons) {
        if (!button) continue;
        if (Image* image = button->graphic()) image->raycastTarget = true;
    }
}

}  // namespace nm
