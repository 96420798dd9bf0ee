/*
 * Each enable starts a new routine that waits out the real-time delay and then deactivates the
 * object.
 */
#include "menu/OnEnableKillThis.h"

#include "platform/GameObject.h"

namespace nm {
namespace {

constexpr double kShownSeconds = 3.0;

}  // namespace

void OnEnableKillThis::onEnable() {
    startRoutine(hideLater());
}

Routine OnEnableKillThis::hideLater() {
    co_await WaitForSecondsRealtime{kShownSeconds};
    gameObject().setActive(false);
}

}  // namespace nm
