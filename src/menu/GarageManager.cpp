/*
 * Runs the garage screen: browsing vehicles, buying them with coins, unlocking them through
 * rewarded ads and storing the chosen one. Ownership lives in the prefs, one lock key per vehicle,
 * and the screen is redrawn from there, so a lock is written before UnlockVehicles or SetVehicle
 * is called. currentVehicle is the vehicle being browsed, and becomes the stored choice only
 * through SetVehiclePlayerPref. Vehicle numbers start at 1 and list positions at 0.
 */
#include "menu/GarageManager.h"

#include "ads/AdsManager.h"
#include "menu/MainManager.h"
#include "menu/MenuObjects.h"
#include "menu/VehicleUpgradationManager.h"
#include "platform/Debug.h"
#include "platform/Math.h"
#include "platform/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeyBuilder.h"
#include "profile/PrefKeys.h"
#include "profile/Wallet.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

std::string watchText(int ads) {
    return "WATCH " + std::to_string(ads) + " ADS TO GET THIS CAR";
}

}  // namespace

InstanceSlot<GarageManager> GarageManager::instance{"GarageManager.instance"};

void GarageManager::awake() {
    instance.set(this);
    // Ties each reward code to its unlock handler. showRewardedAd puts the same codes into
    // AdsManager::rewardType.
    rewardGrants_ = RewardGrants::add({{kCar2UnlockReward, [this] { _Car2Unlock(); }},
                                       {kCar3UnlockReward, [this] { _Car3Unlock(); }},
                                       {kCar4UnlockReward, [this] { _Car4Unlock(); }}});
}

void GarageManager::start() {
    Start();
}

void GarageManager::Start() {
    for (int i = 0; i < 4; ++i) setShown(entry(buyButton, i), false);
    if (txtCar3Watched) {
        // Shows the ads still to watch: with 5 needed and 2 stored, the text asks for 3. The
        // saturating subtraction keeps an extreme stored count from overflowing.
        txtCar3Watched->setText(watchText(
            saturatingSub(kCar3AdsNeeded, prefs().getInt(PrefKeys::CAR3_TIMES_WATCHED_PP))));
    }
    if (txtCar4Watched) {
        txtCar4Watched->setText(watchText(
            saturatingSub(kCar4AdsNeeded, prefs().getInt(PrefKeys::CAR4_TIMES_WATCHED_PP))));
    }
}

// The lock, its image and its slider appear together, and the select button takes the opposite
// state, so a locked vehicle can't be chosen with it.
void GarageManager::showOwned(int n, bool owned) {
    setShown(entry(VehicleLocks, n - 1), !owned);
    setShown(entry(VehicleLocksImage, n - 1), !owned);
    setShown(entry(VehicleLocksSliderImages, n - 1), !owned);
    setShown(entry(SelectVehicleButtons, n - 1), owned);
}

void GarageManager::markSelection() {
    // The mark follows the stored choice, not the vehicle being browsed, so it stays put while the
    // player pages through.
    const int selected = prefs().getInt(PrefKeys::CURRENT_VEHICLE_PP, 1);
    for (int n = 1; n <= static_cast<int>(SelectedMarks.size()); ++n) {
        setShown(entry(SelectedMarks, n - 1), n == selected);
    }
}

void GarageManager::UnlockVehicles() {
    // Vehicle 1 is the starting car; its lock is written before the loop so that it counts as
    // owned on a new install.
    prefs().setInt(PrefKeyBuilder::vehicleLock(1), 1);
    int owned = 0;
    for (int n = 1; n <= vehicleCount(); ++n) {
        const bool isOwned = IsVehicleUnLocked(n);
        showOwned(n, isOwned);
        if (isOwned) ++owned;
    }
    if (owned >= vehicleCount()) prefs().setInt(PrefKeys::UNLOCK_CAR_PP, 1);
}

void GarageManager::UnlockAllVehicles() {
    for (int n = 1; n <= vehicleCount(); ++n) {
        prefs().setInt(PrefKeyBuilder::vehicleLock(n), 1);
        showOwned(n, true);
    }
    prefs().setInt(PrefKeys::UNLOCK_CAR_PP, 1);
}

void GarageManager::ChangeVehicle(int step) {
    currentVehicle += step;
    // Going past either end lands on the opposite end, without carrying a remainder: of 8
    // vehicles, 8 + 1 gives 1, 1 - 1 gives 8, and 7 + 3 also gives 1.
    if (currentVehicle > vehicleCount()) {
        currentVehicle = 1;
    } else if (currentVehicle <= 0) {
        currentVehicle = vehicleCount();
    }
    SetVehicle(currentVehicle);
}

void GarageManager::ChangeVehicleDirect(int n) {
    currentVehicle = n;
    SetVehicle(n);
}

// Only displays vehicle n: everything is hidden first, then the one model and panel are shown. It
// changes neither currentVehicle nor the stored choice; callers handle those.
void GarageManager::SetVehicle(int n) {
    setShown(Vehicles, false);
    setShown(VehiclePanels, false);
    if (!Vehicles.empty() && !VehiclePanels.empty()) {
        setShown(entry(Vehicles, n - 1), true);
        setShown(entry(VehiclePanels, n - 1), true);
    } else {
        Debug::log("Vehicle and Vehicle Panel are not ASSIGNED");
    }
    // Upgrades are offered for owned vehicles only.
    setShown(VehicleUpgradeBar, IsVehicleUnLocked(n));
    VehicleUpgradationManager::instance.call(
        "SetVehicleCredentials", [n](VehicleUpgradationManager& u) { u.SetVehicleCredentials(n); });
    markSelection();
}

void GarageManager::SetVehiclePlayerPref() {
    prefs().setInt(PrefKeys::CURRENT_VEHICLE_PP, currentVehicle);
    markSelection();
    VersionCode::instance.call("GarageSelectScreen",
                               [](VersionCode& v) { v.GarageSelectScreen(); });
}

void GarageManager::BuyVehicle(int n) {
    const int price = n >= 1 && n <= static_cast<int>(VehiclePrices.size())
                          ? VehiclePrices[static_cast<size_t>(n - 1)]
                          : -1;
    // -1 stands for a number outside the price list. It must be stopped before the wallet sees it,
    // while a price of 0 goes through as a free car.
    if (price < 0) {
        Debug::warning("Vehicle " + std::to_string(n) + " has no price: not sold");
        return;
    }
    // Payment comes before the unlock, so a refused one returns with the lock untouched.
    if (!Wallet::trySpend(prefs(), PrefKeys::COINS_PP, price)) {
        MainManager* menu = MainManager::instance.get();
        if (menu && menu->NotEnoughCoinsPanel) menu->ShowNotEnoughCoinsPanel();
        return;
    }
    prefs().setInt(PrefKeyBuilder::vehicleLock(n), 1);
    UnlockVehicles();
    MainManager::instance.call("RefreshCoinsText",
                               [](MainManager& menu) { menu.RefreshCoinsText(); });
    SetVehiclePlayerPref();
    SetVehicle(n);
}

void GarageManager::showRewardedAd(int code) {
    // The code is set before the ad is requested, so that the request finds the right reward in
    // place.
    AdsManager::rewardType = code;
    AdsManager::Instance.call("ShowRewardedAd", [](AdsManager& ads) { ads.ShowRewardedAd(); });
}

void GarageManager::Car2Unlock() {
    showRewardedAd(kCar2UnlockReward);
}

void GarageManager::Car3Unlock() {
    showRewardedAd(kCar3UnlockReward);
}

void GarageManager::Car4Unlock() {
    showRewardedAd(kCar4UnlockReward);
}

// Ends like a purchase, but without the wallet.
void GarageManager::grant(int n) {
    prefs().setInt(PrefKeyBuilder::vehicleLock(n), 1);
    UnlockVehicles();
    SetVehiclePlayerPref();
    SetVehicle(n);
}

void GarageManager::_Car2Unlock() {
    grant(2);
}

void GarageManager::_Car3Unlock() {
    countAdTowards(3, kCar3AdsNeeded, PrefKeys::CAR3_TIMES_WATCHED_PP, txtCar3Watched,
                   " MORE VIDEO");
}

void GarageManager::_Car4Unlock() {
    countAdTowards(4, kCar4AdsNeeded, PrefKeys::CAR4_TIMES_WATCHED_PP, txtCar4Watched,
                   " MORE VIDEOS");
}

// Counts one more watched ad towards vehicle n. With 3 needed and 1 stored, this call stores 2 and
// asks for 1 more; the next one grants the vehicle.
void GarageManager::countAdTowards(int n, int needed, std::string_view counterKey, Text* progress,
                                   const char* videos) {
    // Saturating, so a stored count at the int maximum stays there instead of wrapping to a
    // negative number.
    const int watched = saturatingAdd(prefs().getInt(counterKey), 1);
    MainManager* menu = MainManager::instance.get();
    // The final watch is recorded by the vehicle's lock, not by the counter.
    if (watched >= needed) {
        grant(n);
        if (menu) setShown(menu->GoldRewardedPanel, false);
        return;
    }
    prefs().setInt(counterKey, watched);
    const std::string left = std::to_string(needed - watched);
    if (menu) {
        setShown(menu->GoldRewardedPanel, true);
        if (menu->GoldFromRewardedAdText) {
            menu->GoldFromRewardedAdText->setText("WATCH " + left +
                                                  " MORE VIDEOS TO CLAIM YOUR REWARD \n THANKS");
        }
    } else {
        Debug::log("MainManager.instance is empty: the rewarded panel is not shown");
    }
    if (progress) progress->setText("WATCH " + left + videos + " TO UNLOCK THIS CAR");
}

void GarageManager::BuyVehicleWithAd(int /*n*/) {}

// Unlocks without changing the stored choice or the vehicle on display.
void GarageManager::_BuyVehicleWithAd(int n) {
    prefs().setInt(PrefKeyBuilder::vehicleLock(n), 1);
    UnlockVehicles();
}

bool GarageManager::IsVehicleUnLocked(int n) const {
    // Only a stored 1 means owned; a missing key or any other value reads as locked.
    return prefs().getInt(PrefKeyBuilder::vehicleLock(n), 0) == 1;
}

// With 8 vehicles, a stored 9 shows vehicle 1. The pref itself isn't rewritten here. An empty
// garage skips the upper check, which would otherwise reject every number.
void GarageManager::SetDefaultVehicle() {
    int stored = prefs().getInt(PrefKeys::CURRENT_VEHICLE_PP, 1);
    // A number the garage has no vehicle for would be stored again by the select button.
    if (stored < 1 || (vehicleCount() > 0 && stored > vehicleCount())) {
        Debug::warning("CurrentVehicle " + std::to_string(stored) +
                       " is not a vehicle: vehicle 1 shown");
        stored = 1;
    }
    SetVehicle(stored);
    currentVehicle = stored;
}

void GarageManager::SetCurrentVehicleSpec() {
    const int n = prefs().getInt(PrefKeys::CURRENT_VEHICLE_PP, 1);
    // Picture and name are handled separately, so a vehicle lacking one still shows the other.
    if (const Image* picture = entry(VehicleSprites, n - 1); picture && CurrentVehicleImage) {
        CurrentVehicleImage->sprite = picture->sprite;
        CurrentVehicleImage->color = picture->color;
    }
    if (CurrentVehicleText && n >= 1 && n <= static_cast<int>(VehicleNames.size())) {
        CurrentVehicleText->setText(VehicleNames[static_cast<size_t>(n - 1)]);
    }
}

void GarageManager::storeButton() {
    MainManager::instance.call("ShowStorePanel", [](MainManager& menu) {
        // The level notice is closed first so it doesn't stay open with the store.
        setShown(menu.NeedHigherLevelPanel, false);
        menu.ShowStorePanel();
    });
}

void GarageManager::closeButton() {
    MainManager::instance.call(
        "closeButton", [](MainManager& menu) { setShown(menu.NeedHigherLevelPanel, false); });
}

}  // namespace nm
