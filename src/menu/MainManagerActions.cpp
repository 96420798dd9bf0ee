// The main menu's run starts, rewarded offers and grants, outward links and debug actions.
#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "menu/LevelSelectionManager.h"
#include "menu/MainManager.h"
#include "menu/MenuAds.h"
#include "menu/MenuObjects.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/PlayerLevel.h"
#include "profile/PrefKeys.h"
#include "profile/Scene.h"
#include "profile/Wallet.h"
#include "telemetry/StoreLink.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

// Offer codes reach the ad manager through menuads::offerRewarded, which stores them in
// AdsManager::rewardType, so they must match what the ad manager expects there.
constexpr int kCoinOfferCode = 1;
constexpr int kGoldOfferCode = 3;
constexpr int kFakeXp = 55000;
// The grant runs before the ad covers the screen: its OK button comes back once the ad is up
// and gone, so a tap meant for the ad cannot dismiss the message unread.
constexpr double kOkButtonDelay = 2.0;

}  // namespace

// Starts a run from the modes and stages panels. The choices travel to the next scene through the
// prefs, so they are all written before the fade that ends in NowLoadScene. An owner that set no
// getter counts as choice 1.
void MainManager::StartGame() {
    PrefStore& store = prefs();
    SetTrafficDenissty(1.2f);
    store.setInt(PrefKeys::MODE_SELECTED_PP,
                 MenuPeers::read(peers.ModeSelected, 1, "ModesManager.instance", "ModeSelected"));
    // The panels count directions from 1 and the pref counts from 0: direction 2 is stored as 1,
    // and the fallback 1 becomes 0.
    store.setInt(
        PrefKeys::SELECTED_MODE_INDEX_PP,
        MenuPeers::read(peers.DirectionSelected, 1, "ModesManager.instance", "DirectionSelected") -
            1);
    // Stages are shifted the same way, so stage 3 is stored as 2.
    store.setInt(PrefKeys::CURRENT_STAGE_SELECTED_PP,
                 MenuPeers::read(peers.CurrentStageSelected, 1, "StageManager.instance",
                                 "CurrentStageSelected") -
                     1);
    // The time of day keeps its 1-based value, unlike direction and stage, which is why OpenLevel
    // adds 1 to its own.
    store.setInt(PrefKeys::CURRENT_TIME_SELECTED_PP,
                 MenuPeers::read(peers.CurrentTimeSelected, 1, "StageManager.instance",
                                 "CurrentTimeSelected"));
    store.setInt(PrefKeys::TRAFFIC_DENSITY_PP, 2);
    // fadeOutAndLoad only animates the image and leaves its active flag alone, so the object is
    // switched on here first.
    if (LoadingFade) LoadingFade->gameObject().setActive(true);
    setShown(LoadingPanel, true);
    menuads::hideSmallBanner();
    menuads::showLargeBanner();
    fadeOutAndLoad(2.0);
}

// Starts the level picked in the level list by copying its record into the same prefs that
// StartGame fills from the panels.
void MainManager::OpenLevel() {
    PrefStore& store = prefs();
    SetTrafficDenissty(1.25f);
    LevelSelectionManager* levels = LevelSelectionManager::instance.get();
    const int s = levels ? levels->SelectedLevel : 0;
    // With no level manager, or no record for the selected level, these four prefs keep their
    // earlier values.
    if (const nm::LevelCredentials* level = levels ? levels->record(s) : nullptr) {
        store.setInt(PrefKeys::CURRENT_LEVEL_PP, s);
        store.setInt(PrefKeys::SELECTED_MODE_INDEX_PP, static_cast<int>(level->LevelDirectionWays));
        store.setInt(PrefKeys::CURRENT_STAGE_SELECTED_PP, static_cast<int>(level->LevelStages));
        // Stored as the stages panel stores it: 1 noon, 2 evening, 3 night.
        store.setInt(PrefKeys::CURRENT_TIME_SELECTED_PP,
                     static_cast<int>(level->LevelTimeOfDay) + 1);
    }
    store.setInt(PrefKeys::MODE_SELECTED_PP, 1);
    // Read back from the store rather than taken from s, so that without a record the last stored
    // level is selected, or level 1 if none was stored.
    const int current = store.getInt(PrefKeys::CURRENT_LEVEL_PP, 1);
    LevelSelectionManager::instance.call(
        "SelectLevel", [current](LevelSelectionManager& l) { l.SelectLevel(current); });
    fadeOutAndLoad(0.25);
}

// Writes no prefs: the run takes whatever mode, stage and time were stored last.
void MainManager::StartFreeMode() {
    if (LoadingFade) LoadingFade->gameObject().setActive(true);
    fadeOutAndLoad(0.25);
}

// Fades LoadingFade to full opacity and loads the scene when the fade ends. Without the image it
// loads at once, so a missing reference costs the fade but not the run. The callback holds this,
// so the menu has to stay alive until the fade completes.
void MainManager::fadeOutAndLoad(double seconds) {
    if (!LoadingFade) {
        Debug::log("LoadingFade is NULL");
        NowLoadScene();
        return;
    }
    tweens::fade(*LoadingFade, 1.0f, seconds).onComplete([this] { NowLoadScene(); });
}

// Selects the level whose number is held in UNLOCKED_LEVELS_PP. It starts no run and stores
// nothing itself.
void MainManager::OpenSelectedLevel() {
    const int unlocked = prefs().getInt(PrefKeys::UNLOCKED_LEVELS_PP);
    LevelSelectionManager::instance.call(
        "SelectLevel", [unlocked](LevelSelectionManager& l) { l.SelectLevel(unlocked); });
}

// Goes to the loading scene, not straight to the run, so whatever the run needs must already be in
// the prefs.
void MainManager::NowLoadScene() {
    SceneManager::LoadScene(Scene::Loading);
}

void MainManager::SetTrafficDenissty(float amount) {
    prefs().setFloat(PrefKeys::TRAFFIC_DENSITY_PP, amount);
}

// Takes the density from the slider, dropping the fraction: 2.9 is stored as 2. Without a slider
// both the pref and its text stay as they are.
void MainManager::SetTrafficDenissty() {
    if (!TrafficDensiytSlider) return;
    prefs().setInt(PrefKeys::TRAFFIC_DENSITY_PP,
                   static_cast<int>(std::trunc(TrafficDensiytSlider->value())));
    refreshTrafficDensityText();
}

void MainManager::GiveCoinsOnAd() {
    menuads::offerRewarded(kCoinOfferCode);
}

void MainManager::GiveGoldOnAd() {
    menuads::offerRewarded(kGoldOfferCode);
}

void MainManager::WatchAgain() {
    menuads::repeatRewarded();
}

// Pays the coins first and then builds the message, so a missing text, panel or button cannot hold
// back the payment. The counter is redrawn last, from the new balance.
void MainManager::_GiveCoinsOnAd(int amount) {
    Wallet::add(prefs(), PrefKeys::COINS_PP, amount);
    if (GoldFromRewardedAdText) {
        GoldFromRewardedAdText->setText("CONGRATULATIONS \n " + std::to_string(amount) +
                                        " COINS HAS BEEN REWARDED ");
    }
    setShown(GoldRewardedPanel, true);
    setShown(okBtn, false);
    if (okBtn) {
        // The lambda holds a plain pointer to the button rather than this, and the call is linked
        // to that same object.
        GameObject* button = okBtn;
        tweens::delayedCall(kOkButtonDelay, [button] { button->setActive(true); })
            .setUpdate(true)
            .setLink(*button);
    }
    RefreshCoinsText();
}

// Adds the gold and sets the message, but neither opens the panel nor redraws the gold counter;
// ShowRewardedGold does both.
void MainManager::_GiveGoldOnAd(int amount) {
    Wallet::add(prefs(), PrefKeys::GOLD_PP, amount);
    if (GoldFromRewardedAdText) {
        GoldFromRewardedAdText->setText("Rewarded Gold: " + std::to_string(amount));
    }
}

// Pays coins with no message or panel, redrawing just the counter.
void MainManager::AddCoinsQuietly(int amount) {
    Wallet::add(prefs(), PrefKeys::COINS_PP, amount);
    RefreshCoinsText();
}

// Waits one second in real time, then pays 1000 coins through _GiveCoinsOnAd, message and delayed
// OK button included.
Routine MainManager::RewardedAdWaitCoins() {
    co_await WaitForSecondsRealtime{1.0};
    _GiveCoinsOnAd(1000);
}

// Redraws both counters before the panel appears, then closes it after three seconds. OkButton may
// hide the panel earlier; the second hide then changes nothing.
Routine MainManager::ShowRewardedGold() {
    RefreshGoldText();
    RefreshCoinsText();
    setShown(GoldRewardedPanel, true);
    co_await WaitForSecondsRealtime{3.0};
    setShown(GoldRewardedPanel, false);
}

// Despite its name this hides the main panel, half a second after it is started.
Routine MainManager::ShowMainPanelDElay() {
    co_await WaitForSecondsRealtime{0.5};
    setShown(MainPanel, false);
}

void MainManager::MoreGames() {
    engine().device().openURL(developerPageLink());
}

void MainManager::RateUs() {
    VersionCode::instance.call("rateUs", [](VersionCode& v) { v.rateUs(); });
    engine().device().openURL(appDetailsLink(engine().device().facts().appIdentifier));
}

void MainManager::PrivacyPolicy() {
    engine().device().openURL(privacyPolicyLink());
}

void MainManager::crossPromo(const std::string& link) {
    engine().device().openURL(link);
}

void MainManager::Debugger() {
    AdsManager::Instance.call("testDebugger", [](AdsManager& ads) { ads.testDebugger(); });
}

void MainManager::Maxdebug() {
    Debugger();
}

// The XP has to be in the store before PlayerLevel::update works from it, and the number is
// redrawn after that.
void MainManager::_GIveFakeXP() {
    Wallet::add(prefs(), PrefKeys::XP_PP, kFakeXp);
    PlayerLevel::update(prefs());
    RefreshPlayerNumber();
}

// The argument is a signed step, not a level: with level 5 stored, -1 writes 4. XP is left
// unchanged.
void MainManager::DTIncreaseDecreaseLevel(int choice) {
    prefs().setInt(PrefKeys::PLAYER_LEVEL_PP, PlayerLevel::stored(prefs()) + choice);
    RefreshPlayerNumber();
}

// Deletes every pref, not just the wallet, then redraws the number and both counters so the menu
// stops showing the old values.
void MainManager::ClearAllSavedData() {
    prefs().deleteAll();
    RefreshPlayerNumber();
    RefreshCoinsText();
    RefreshGoldText();
}

}  // namespace nm
