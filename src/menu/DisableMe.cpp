/*
 * The timer starts in onEnable, so each showing gets its own countdown; without a panel, killMe
 * only logs.
 */
#include "menu/DisableMe.h"

#include "platform/Debug.h"
#include "platform/GameObject.h"

namespace nm {

InstanceSlot<DisableMe> DisableMe::instance{"DisableMe.instance"};

void DisableMe::awake() {
    instance.set(this);
}

void DisableMe::onEnable() {
    invoke("killMe", time, [this] { killMe(); });
}

void DisableMe::killMe() {
    if (!panel) {
        Debug::log("panel is NULL");
        return;
    }
    panel->setActive(false);
}

}  // namespace nm
