/*
 * Switches the store between its gold, cash and bundle pages, and decides at start whether the
 * garage should open. Each tab goes through select, which clears all three before marking one, so
 * a single page is shown at a time.
 */
#include "rewards/StoreManager.h"

#include "ads/AdsManager.h"
#include "rewards/RewardWidgets.h"

namespace nm {

using namespace rewardui;

InstanceSlot<StoreManager> StoreManager::instance{"StoreManager.instance"};
bool StoreManager::nextadcheckdailyreward = false;

void StoreManager::awake() {
    instance.set(this);
}

void StoreManager::start() {
    ShowBundleOffers();
    AdsManager* ads = AdsManager::Instance.get();
    // Without an ad manager, or with its flag down, this counts as an ordinary entry to the menu.
    if (!ads || !ads->Nextadcheck) {
        nextadcheckdailyreward = false;
        return;
    }
    nextadcheckdailyreward = true;
    MenuCalls::run(menu.ShowGaragePanel, "MainManager.ShowGaragePanel");
    // The flag is used up here, so the next start does not open the garage again unless it is set
    // anew.
    ads->Nextadcheck = false;
}

void StoreManager::ShowGoldOffers() {
    select(GoldOffers, GoldButton, GoldButtonText);
}

void StoreManager::ShowCashOffers() {
    select(CashOffers, CashButton, CashButtonText);
}

void StoreManager::ShowBundleOffers() {
    select(BundleOffers, BundleButton, BundleButtonText);
}

void StoreManager::resetTabs() {
    for (GameObject* page : {GoldOffers, CashOffers, BundleOffers}) setShown(page, false);
    for (Image* tab : {GoldButton, CashButton, BundleButton}) {
        if (tab) tab->sprite = UnselectedSprite;
    }
    for (Text* label : {GoldButtonText, CashButtonText, BundleButtonText}) {
        if (label) label->color = BlueColor;
    }
}

void StoreManager::select(GameObject* page, Image* tab, Text* label) {
    resetTabs();
    if (tab) tab->sprite = SelectedSprite;
    if (label) label->color = {1.0f, 1.0f, 1.0f, 1.0f};
    setShown(page, true);
}

}  // namespace nm
