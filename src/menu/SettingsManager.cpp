/*
 * Saves the steering choice first and then redraws both highlights from the store, so the picture
 * follows the saved value.
 */
#include "menu/SettingsManager.h"

#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "profile/PrefKeys.h"

namespace nm {
InstanceSlot<SettingsManager> SettingsManager::instance{"SettingsManager.instance"};

void SettingsManager::awake() {
    instance.set(this);
}

// A stored value other than 0 or 1 highlights neither choice.
void SettingsManager::SetControls() {
    // Both go dark first, so at most one is left lit.
    setShown(ButtonsGlow, false);
    setShown(TiltGlow, false);
    // With nothing stored, the default 0 lights the buttons.
    const int type = prefs().getInt(PrefKeys::CONTROLLER_TYPE_PP, 0);
    if (type == 1) setShown(TiltGlow, true);
    if (type == 0) setShown(ButtonsGlow, true);
}

void SettingsManager::ChooseControls(int choice) {
    prefs().setInt(PrefKeys::CONTROLLER_TYPE_PP, choice);
    SetControls();
}

}  // namespace nm
