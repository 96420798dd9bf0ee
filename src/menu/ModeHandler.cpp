/*
 * Sets a mode button's usability and its notice to opposite states from the stored count of
 * completed levels.
 */
#include "menu/ModeHandler.h"

#include "menu/MenuObjects.h"
#include "platform/PrefStore.h"
#include "platform/ui/Button.h"
#include "profile/PrefKeys.h"

namespace nm {

void ModeHandler::onEnable() {
    // The comparison is strict: 4 keeps the button shut, 5 opens it.
    const bool open = prefs().getInt(PrefKeys::LEVEL_COMPLETED_PP) > kLevelsNeeded;
    if (modeBtn) modeBtn->interactable = open;
    setShown(textImage, !open);
}

}  // namespace nm
