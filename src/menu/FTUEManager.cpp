/*
 * Shows the first-run guidance or hides it according to one stored marker. RefreshTutorialObjects
 * shows the objects and writes the marker in the same call, so the next call hides them. start()
 * makes the first call and the continue button a later one.
 */
#include "menu/FTUEManager.h"

#include "menu/MainManager.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "profile/PrefKeys.h"
#include "profile/Wallet.h"

namespace nm {
namespace {

constexpr int kShownMarker = -1;
constexpr int kWelcomeBonus = 100;

}  // namespace

InstanceSlot<FTUEManager> FTUEManager::instance{"FTUEManager.instance"};

void FTUEManager::awake() {
    // The first manager to wake keeps the slot; a later one doesn't replace it.
    if (!instance) instance.set(this);
}

void FTUEManager::RefreshTutorialObjects() {
    if (prefs().getInt(_FirstTime) == kShownMarker) {
        setIsTutorial(false);
        showTutorialObjects(false);
        return;
    }
    setIsTutorial(true);
    showTutorialObjects(true);
    prefs().setInt(_FirstTime, kShownMarker);
}

void FTUEManager::showTutorialObjects(bool shown) {
    for (GameObject* panel : tutorialPanel) {
        if (panel) panel->setActive(shown);
    }
    for (GameObject* arrow : tutorialArrow) {
        if (arrow) arrow->setActive(shown);
    }
}

void FTUEManager::btn_Continue() {
    Wallet::add(prefs(), PrefKeys::GOLD_PP, kWelcomeBonus);
    Wallet::add(prefs(), PrefKeys::COINS_PP, kWelcomeBonus);
    if (welcomePanel) {
        welcomePanel->setActive(false);
    } else {
        Debug::log("welcomePanel is NULL");
    }
    MainManager::instance.call("RefreshCoinsText", [](MainManager& main) {
        main.RefreshCoinsText();
        main.RefreshGoldText();
    });
    // start() has left the marker stored by now, so this call takes the hiding branch.
    RefreshTutorialObjects();
}

}  // namespace nm
