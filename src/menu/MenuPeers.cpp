/*
 * Runs the steps and reads the choices that other panels' owners may have filled in, so the menu
 * can call them without checking first. An empty function is logged by owner and name, and the
 * caller carries on with nothing done or with its fallback.
 */
#include "menu/MenuPeers.h"

#include <string>

#include "platform/Debug.h"
#include "platform/GameObject.h"

namespace nm {
namespace {

// Gives lines such as "GarageManager.instance is empty: UnlockVehicles skipped".
void logSkipped(std::string_view owner, std::string_view name) {
    Debug::log(std::string(owner) + " is empty: " + std::string(name) + " skipped");
}

}  // namespace

void MenuPeers::run(const Step& step, std::string_view owner, std::string_view name) {
    if (step) {
        step();
    } else {
        logSkipped(owner, name);
    }
}

void MenuPeers::run(const ChoiceStep& step, int choice, std::string_view owner,
                    std::string_view name) {
    if (step) {
        step(choice);
    } else {
        logSkipped(owner, name);
    }
}

int MenuPeers::read(const Choice& choice, int fallback, std::string_view owner,
                    std::string_view name) {
    if (choice) return choice();
    logSkipped(owner, name);
    return fallback;
}

// Unset entries are passed over and an empty list gives false, which leads the menu's callers to
// choose entry 1.
bool MenuPeers::anyShown(const std::vector<GameObject*>& panels) {
    for (const GameObject* panel : panels) {
        if (panel && panel->activeSelf()) return true;
    }
    return false;
}

}  // namespace nm
