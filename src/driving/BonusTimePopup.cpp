/*
 * Restarts the label's fade on each enable, killing the old tween first so it cannot dim the
 * restored text.
 */
#include "driving/BonusTimePopup.h"

#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace nm {

void BonusTimePopup::onEnable() {
    Text* label = getComponent<Text>();
    if (!label) return;
    fade_.kill();
    label->color.a = 1.0f;
    fade_ = tweens::fade(*label, 0.0f, fadeSeconds).setDelay(holdSeconds);
}

}  // namespace nm
