/*
 * Turns the player handler's hard-collision event into a one-shot sound and a camera shake,
 * skipping whichever is not set.
 */
#include "packages/traffic/CrashEffects.h"

#include "packages/traffic/ChaseCamera.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"

namespace nm {

void CrashEffects::onEnable() {
    handler_ = getComponent<PlayerVehicleHandler>();
    if (handler_) listener_ = handler_->onHardCollision.subscribe([this](auto&) { crashed(); });
}

void CrashEffects::onDisable() {
    // The listener captures this component, so it must not stay subscribed while the component is
    // disabled.
    if (handler_) handler_->onHardCollision.unsubscribe(listener_);
    handler_ = nullptr;
    listener_ = 0;
}

void CrashEffects::crashed() {
    if (sound && sound->clip) sound->playOneShot(sound->clip);
    if (camera) camera->shake(shakeStrength, shakeSeconds);
}

}  // namespace nm
