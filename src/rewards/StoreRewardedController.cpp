/*
 * Sells coin packs, ad removal and unlocks for rewarded ads. An offer method only sends its reward
 * code; when the ad pays out, the handler that awake registered under that code runs the matching
 * underscore method. Those grants work through the menu's calls and the preferences, then update
 * the store's buttons. What has been bought is read back from the preferences by CheckStoreItems,
 * so the buttons also match earlier purchases at start.
 */
#include "rewards/StoreRewardedController.h"

#include <array>

#include "ads/AdsManager.h"
#include "platform/Math.h"
#include "platform/PrefStore.h"
#include "profile/PrefKeys.h"
#include "rewards/RewardWidgets.h"
#include "rewards/RewardedOffer.h"

namespace nm {

using namespace rewardui;

InstanceSlot<StoreRewardedController> StoreRewardedController::instance{
    "StoreRewardedController.instance"};

namespace {

// Ties a pack's reward code to its coins and message, so the request, the registration and the
// payment read the same row.
struct CoinPack {
    int code;
    int amount;
    std::string_view message;
};

// The order matters: Gold1 to Gold6 use rows 0 to 5 by position. The codes are not consecutive, so
// a row cannot be worked out from its code.
constexpr std::array<CoinPack, 6> kCoinPacks{{
    {3, 2000, "PURCHASE SUCCESSFUL: \n 2000 GOLD COINS"},
    {11, 6000, "PURCHASE SUCCESSFUL: \n 6000 GOLD COINS"},
    {12, 15000, "PURCHASE SUCCESSFUL: \n 15,000 GOLD COINS"},
    {13, 25000, "PURCHASE SUCCESSFUL: \n 25,000 GOLD COINS"},
    {14, 30000, "PURCHASE SUCCESSFUL: \n 30,000 GOLD COINS"},
    {15, 50000, "PURCHASE SUCCESSFUL: \n 50,000 GOLD COINS"},
}};
constexpr int kRemoveAdsCode = 5;
constexpr int kUnlockAllLevelsCode = 6;
constexpr int kUnlockAllCarsCode = 7;
constexpr int kUnlockAllGameCode = 8;
constexpr int kAdsToRemoveAds = 10;
// The stored level count must be above this, so 58 does not count as all unlocked and 59 does.
constexpr int kLevelsForAllUnlocked = 58;

}  // namespace

void StoreRewardedController::awake() {
    instance.set(this);
    // The handlers capture `this`; onDestroy resets the registration so that none of them can run
    // on a destroyed component.
    rewardGrants_ = RewardGrants::add({{kCoinPacks[0].code, [this] { _Gold1(); }},
                                       {kCoinPacks[1].code, [this] { _Gold2(); }},
                                       {kCoinPacks[2].code, [this] { _Gold3(); }},
                                       {kCoinPacks[3].code, [this] { _Gold4(); }},
                                       {kCoinPacks[4].code, [this] { _Gold5(); }},
                                       {kCoinPacks[5].code, [this] { _Gold6(); }},
                                       {kRemoveAdsCode, [this] { _RemoveAdsFor10Reward(); }},
                                       {kUnlockAllLevelsCode, [this] { _UnlockAllLevels(); }},
                                       {kUnlockAllCarsCode, [this] { _UnlockAllCars(); }},
                                       {kUnlockAllGameCode, [this] { _UnlockAllGame(); }}});
}

void StoreRewardedController::onDestroy() {
    rewardGrants_.reset();
}

void StoreRewardedController::start() {
    CheckStoreItems();
}

// --- Offers ------------------------------------------------------------------------------

void StoreRewardedController::Gold1() {
    askForRewardedAd(kCoinPacks[0].code);
}
void StoreRewardedController::Gold2() {
    askForRewardedAd(kCoinPacks[1].code);
}
void StoreRewardedController::Gold3() {
    askForRewardedAd(kCoinPacks[2].code);
}
void StoreRewardedController::Gold4() {
    askForRewardedAd(kCoinPacks[3].code);
}
void StoreRewardedController::Gold5() {
    askForRewardedAd(kCoinPacks[4].code);
}
void StoreRewardedController::Gold6() {
    askForRewardedAd(kCoinPacks[5].code);
}
void StoreRewardedController::RemoveAdsFor10Reward() {
    askForRewardedAd(kRemoveAdsCode);
}

// --- Grants ------------------------------------------------------------------------------

void StoreRewardedController::_Gold1() {
    payCoinPack(0);
}
void StoreRewardedController::_Gold2() {
    payCoinPack(1);
}
void StoreRewardedController::_Gold3() {
    payCoinPack(2);
}
void StoreRewardedController::_Gold4() {
    payCoinPack(3);
}
void StoreRewardedController::_Gold5() {
    payCoinPack(4);
}
void StoreRewardedController::_Gold6() {
    payCoinPack(5);
}

// `index` is a row of kCoinPacks from 0 to 5 and is not checked. The coins are added before the
// refresh, so the label has the new balance to show.
void StoreRewardedController::payCoinPack(size_t index) {
    const CoinPack& pack = kCoinPacks[index];
    MenuCalls::run(menu.AddCoinsQuietly, "MainManager.AddCoinsQuietly", pack.amount);
    AdsManager::Instance.call("HideLargeBanner", [](AdsManager& ads) { ads.HideLargeBanner(); });
    MenuCalls::run(menu.RefreshCoinsText, "MainManager.RefreshCoinsText");
    confirm(pack.message);
}

// Counts one more watched ad towards ad removal. With 8 stored, the label shows 9/10 and only the
// count is saved; the next ad makes 10 and removes the ads. The saturating addition keeps the
// count from overflowing.
void StoreRewardedController::_RemoveAdsFor10Reward() {
    const int watched = saturatingAdd(prefs().getInt(PrefKeys::REMOVEAD_PP, 0), 1);
    setText(AdsUnlockText, std::to_string(watched) + "/10");
    Debug::log("timesWatched is: " + std::to_string(watched));
    if (watched >= kAdsToRemoveAds) {
        // Must be written before CheckStoreItems, which reads this key to disable the ad-removal
        // button.
        prefs().setInt(PrefKeys::ADSUNLOCK_PP, 1);
        hideBanners();
        CheckStoreItems();
    }
    prefs().setInt(PrefKeys::REMOVEAD_PP, watched);
}

void StoreRewardedController::_UnlockAllLevels() {
    MenuCalls::run(menu.UnlockAllLevels, "MainManager.UnlockAllLevels");
    setInteractable(UnlockAllLevelsButton, false);
    MenuCalls::run(menu.ShowLevelsPanel, "MainManager.ShowLevelsPanel");
    MenuCalls::run(menu.SelectLevel, "LevelSelectionManager.SelectLevel", levelEntries);
    CheckStoreItems();
    MenuCalls::run(menu.ShowCurrentLevelSpecsPanel, "MainManager.ShowCurrentLevelSpecsPanel");
    confirm("PURCHASE SUCCESSFUL: \n ALL LEVELS UNLOCKED");
}

void StoreRewardedController::_UnlockAllCars() {
    MenuCalls::run(menu.UnlockAllVehicles, "GarageManager.UnlockAllVehicles");
    // The store closes before the garage opens, so the player goes straight to the unlocked cars.
    setShown(StorePanel, false);
    setInteractable(UnlockAllCarsButton, false);
    CheckStoreItems();
    MenuCalls::run(menu.ShowGaragePanel, "MainManager.ShowGaragePanel");
    confirm("PURCHASE SUCCESSFUL: \n ALL CARS UNLOCKED");
}

void StoreRewardedController::_UnlockAllGame() {
    MenuCalls::run(menu.UnlockAllVehicles, "GarageManager.UnlockAllVehicles");
    MenuCalls::run(menu.UnlockAllLevels, "MainManager.UnlockAllLevels");
    // The full game includes ad removal, so the same key is set as after the tenth ad, and the
    // banners are hidden at once.
    prefs().setInt(PrefKeys::ADSUNLOCK_PP, 1);
    // The four buttons are switched off directly here, without reading the stored state through
    // CheckStoreItems.
    for (Button* item :
         {UnlockAllLevelsButton, UnlockAllCarsButton, UnlockAllGameButton, AdsUnlockGameButton}) {
        setInteractable(item, false);
    }
    hideBanners();
    confirm("PURCHASE SUCCESSFUL: \n FULL GAME IS UNLOCKED");
}

void StoreRewardedController::confirm(std::string_view message) {
    // The explicit std::string is needed: `run` deduces its argument types from both the function
    // and the values, and a string_view would not match.
    MenuCalls::run(menu.ShowRewardConfirm, "MainManager.RewardConfirmPanel", std::string(message));
}

void StoreRewardedController::hideBanners() {
    AdsManager::Instance.call("HideSmallBanner", [](AdsManager& ads) {
        ads.HideSmallBanner();
        ads.HideLargeBanner();
    });
}

// --- Item state and counters -------------------------------------------------------------

void StoreRewardedController::CheckStoreItems() {
    // This method only disables buttons and never enables one again. The full-game button goes off
    // here only when ads, levels and cars are all owned; owning two of them leaves it on offer.
    const bool adsRemoved = prefs().getInt(PrefKeys::ADSUNLOCK_PP) == 1;
    const bool levelsUnlocked =
        prefs().getInt(PrefKeys::UNLOCKED_LEVELS_PP) > kLevelsForAllUnlocked;
    const bool carsUnlocked = prefs().getInt(PrefKeys::UNLOCK_CAR_PP) == 1;
    if (adsRemoved) setInteractable(AdsUnlockGameButton, false);
    if (levelsUnlocked) setInteractable(UnlockAllLevelsButton, false);
    if (carsUnlocked) setInteractable(UnlockAllCarsButton, false);
    if (adsRemoved && levelsUnlocked && carsUnlocked) {
        for (Button* item : {UnlockAllGameButton, UnlockAllCarsButton, UnlockAllLevelsButton}) {
            setInteractable(item, false);
        }
    }
}

void StoreRewardedController::SetTextTimesWatched() {
    // Each row joins a label, the key of its counter and the goal as text. The goals are only
    // displayed here: a stored 3 for the second pack reads "3/4", and nothing is granted when a
    // goal is reached.
    const struct {
        Text* label;
        std::string_view key;
        std::string_view threshold;
    } counters[] = {
        {Gold1TimesWatchedText, Gold1TimeWatched, "/1"},
        {Gold2TimesWatchedText, Gold2TimeWatched, "/4"},
        {Gold3TimesWatchedText, Gold3TimeWatched, "/6"},
        {Gold4TimesWatchedText, Gold4TimeWatched, "/8"},
        {Gold5TimesWatchedText, Gold5TimeWatched, "/10"},
        {Gold6TimesWatchedText, Gold6TimeWatched, "/12"},
        {UnlockAllLevelsText, UnlockAllLevelsTimesWatched, "/6"},
        {UnlockAllCarsText, UnlockAllCarsTimesWatched, "/8"},
        {AdsUnlockText, AdsUnlockTimesWatched, "/10"},
        {UnlockAllGameText, UnlockAllGameTimesWatched, "/15"},
    };
    for (const auto& counter : counters) {
        setText(counter.label,
                std::to_string(prefs().getInt(counter.key)) + std::string(counter.threshold));
    }
}

}  // namespace nm
