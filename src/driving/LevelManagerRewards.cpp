// What a rewarded ad buys after a clear: the free vehicle, the doubled payout and the chosen
// multiplier's coins, and the skip to the next level.
#include <string>

#include "ads/AdsManager.h"
#include "driving/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeyBuilder.h"
#include "profile/PrefKeys.h"

namespace nm {
namespace {

constexpr int kFirstRewardCar = 2;
// Coins for each step of the chosen multiplier: a multiplier of 3 pays 600.
constexpr int kMultiplierCoins = 200;

void askRewarded(int code) {
    AdsManager::Instance.call("ShowRewardedAd", [code](AdsManager& ads) {
        // Set before the ad is asked for, so the request never starts under the code of an earlier
        // one.
        AdsManager::rewardType = code;
        ads.ShowRewardedAd();
    });
}

}  // namespace

// Presents a vehicle without unlocking it. All models are hidden first, so at most one shows. The
// index counts from 1 and CarReward from 0: index 2 shows entry 1. An index out of range opens the
// panel with no model.
void LevelManager::GiveCar(int index) {
    for (GameObject* car : CarReward) {
        if (car) car->setActive(false);
    }
    if (index >= 1 && index <= kRewardCars)
        show(CarReward[static_cast<size_t>(index - 1)], "CarReward", true);
    show(CarRewardPanel, "CarRewardPanel", true);
    show(CarRewardParent, "CarRewardParent", true);
    show(CarRewardPanelCamera, "CarRewardPanelCamera", true);
    show(CarRewardPanelCanvas, "CarRewardPanelCanvas", true);
    AdsManager::Instance.call("ShowSmallBanner", [](AdsManager& ads) { ads.ShowSmallBanner(2); });
}

void LevelManager::closeCarReward() {
    for (GameObject* car : CarReward) {
        if (car) car->setActive(false);
    }
    show(CarRewardPanel, "CarRewardPanel", false);
    show(CarRewardParent, "CarRewardParent", false);
    show(CarRewardPanelCamera, "CarRewardPanelCamera", false);
    show(CarRewardPanelCanvas, "CarRewardPanelCanvas", false);
}

// Only asks for the ad; the vehicle is unlocked in _GiveCarReward.
void LevelManager::GiveCarReward() {
    askRewarded(24);
}

void LevelManager::_GiveCarReward() {
    PrefStore& store = prefs();
    // Repeats the search LevelClear made instead of being told the vehicle. Both start at 2 and
    // take the first lock that is not 1, so they agree as long as no lock changes in between;
    // change one and the other must follow.
    for (int car = kFirstRewardCar; car <= kRewardCars; ++car) {
        const std::string lock = PrefKeyBuilder::vehicleLock(car);
        if (store.getInt(lock, 0) == 1) continue;
        store.setInt(lock, 1);
        store.setInt(PrefKeys::CURRENT_VEHICLE_PP, car);
        // One vehicle for each reward. When none is locked, nothing is stored and the panels still
        // close.
        break;
    }
    closeCarReward();
    levelclear();
}

void LevelManager::GiveCarRewardNO() {
    closeCarReward();
    levelclear();
    AdsManager::Instance.call("ShowLargeBanner", [](AdsManager& ads) { ads.ShowLargeBanner(2); });
}

void LevelManager::DoubleReward() {
    askRewarded(2);
}

// Paid once a run, however often an ad's reward arrives for it.
void LevelManager::_DoubleReward() {
    if (doubleRewardPaid_) return;
    doubleRewardPaid_ = true;
    show(doublerewardButton, "doublerewardButton", false);
    show(DoubleRewardedPanel, "DoubleRewardedPanel", true);
    // The outcome has already paid TotalBonus once, so paying it again makes the double: 450
    // before and 450 now, shown as "450x2 =900".
    GiveCoins(TotalBonus);
    if (DoubleRewardedBonusText)
        DoubleRewardedBonusText->setText("CONGRATULATIONS YOUR REWARD HAS BEEN DOUBLED ");
    if (rewardDoubledText)
        rewardDoubledText->setText(std::to_string(TotalBonus) +
                                   "x2 =" + std::to_string(TotalBonus * 2));
}

// Also paid once a run.
void LevelManager::rewardOn2xValue() {
    // Tested ahead of the paid flag, so a call without the callback does not use up the one
    // payment.
    if (!rewardMultiplier) {
        Debug::log("RewardIndex is NULL");
        return;
    }
    if (multiplierRewardPaid_) return;
    multiplierRewardPaid_ = true;
    // Read once, so the payout and the label agree. With a multiplier of 3 and a TotalBonus of 450
    // the coins are 600 and the label reads "450 + 600 = 1050".
    const int coins = rewardMultiplier() * kMultiplierCoins;
    show(doublerewardButton, "doublerewardButton", false);
    show(DoubleRewardedPanel, "DoubleRewardedPanel", true);
    GiveCoins(coins);
    if (DoubleRewardedBonusText)
        DoubleRewardedBonusText->setText("CONGRATULATIONS YOU GET YOUR 2X REWARD ");
    if (rewardDoubledText)
        rewardDoubledText->setText(std::to_string(TotalBonus) + " + " + std::to_string(coins) +
                                   " = " + std::to_string(TotalBonus + coins));
    if (closeRewardMultiplier) closeRewardMultiplier();
}

void LevelManager::ClaimDoubleRewarded() {
    show(DoubleRewardedPanel, "DoubleRewardedPanel", false);
}

// Only asks for the ad; _SkipLevel does the unlocking and moves the run on.
void LevelManager::SkipLevel() {
    askRewarded(9);
}

}  // namespace nm
