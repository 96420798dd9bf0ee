/*
 * Listens to its own box collider while enabled and starts LevelManager's LevelClear routine when
 * the player leaves the box.
 */
#include "driving/LevelClearPoint.h"

#include "driving/LevelManager.h"
#include "driving/LevelProgressManager.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace nm {

void LevelClearPoint::onEnable() {
    trigger_ = getComponent<BoxCollider>();
    if (trigger_)
        listener_ = trigger_->triggerExit.subscribe([this](const ContactEvent& c) { left(c); });
}

void LevelClearPoint::onDisable() {
    if (trigger_) trigger_->triggerExit.unsubscribe(listener_);
    listener_ = 0;
}

void LevelClearPoint::left(const ContactEvent& contact) {
    // Other vehicles cross the same box, so the tag decides.
    if (!contact.other || contact.other->tag() != "Player") return;
    const LevelProgressManager* mission = LevelProgressManager::instance.get();
    LevelManager* run = LevelManager::instance.get();
    // checkProgress is read at the moment of leaving, so an exit after the mission has ended
    // starts nothing.
    if (!mission || !mission->checkProgress || !run) return;
    startRoutine(run->LevelClear());
}

}  // namespace nm
