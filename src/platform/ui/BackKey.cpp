#include "platform/ui/BackKey.h"

#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitTest.h"

namespace nm {

bool BackKey::press(const World& world) {
    const std::vector<GameObject*> order = UiHitTest::drawOrder(world);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const BackKey* key = (*it)->getComponent<BackKey>();
        if (!key || !key->isActiveAndEnabled()) continue;
        Button* button = (*it)->getComponent<Button>();
        if (button && button->click()) return true;
    }
    return false;
}

}  // namespace nm
