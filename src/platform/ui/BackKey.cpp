#include "platform/ui/BackKey.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitTest.h"

namespace nm {
namespace {

// A panel shown by growing it (scale 0 while closed) is active but not on screen.
bool scaledAway(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const Vec3& scale = o->transform().localScale;
        if (scale.x == 0.0f || scale.y == 0.0f) return true;
    }
    return false;
}

}  // namespace

bool BackKey::press(const World& world) {
    // The topmost back button of the whole scene, never of one half built.
    world.engine().scenes().finishBuild();
    const std::vector<GameObject*> order = UiHitTest::drawOrder(world);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const BackKey* key = (*it)->getComponent<BackKey>();
        if (!key || !key->isActiveAndEnabled() || scaledAway(**it)) continue;
        Button* button = (*it)->getComponent<Button>();
        if (button && button->click()) return true;
    }
    return false;
}

}  // namespace nm
