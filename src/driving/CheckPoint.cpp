/*
 * Listens to its own object's box trigger while enabled and passes its seconds to the LevelManager
 * when an object tagged "Player" enters. The collider is looked up on each enable; without one the
 * gate stays silent.
 */
#include "driving/CheckPoint.h"

#include "driving/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace nm {

void CheckPoint::onEnable() {
    trigger_ = getComponent<BoxCollider>();
    if (trigger_)
        listener_ = trigger_->triggerEnter.subscribe([this](const ContactEvent& c) { entered(c); });
}

void CheckPoint::onDisable() {
    if (trigger_) trigger_->triggerEnter.unsubscribe(listener_);
    listener_ = 0;
}

void CheckPoint::entered(const ContactEvent& contact) {
    if (!contact.other || contact.other->tag() != "Player") return;
    LevelManager::instance.call("CheckPointReached",
                                [this](LevelManager& run) { run.CheckPointReached(TimeToAdd); });
}

}  // namespace nm
