// The ends of a run: the payout primitives, the clear routine, the fail, the game over, and the
// freeze every outcome leaves the road in.
#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "driving/EndLessManager.h"
#include "driving/LevelManager.h"
#include "driving/LevelProgressManager.h"
#include "driving/ResultsPanel.h"
#include "driving/RunPayout.h"
#include "driving/TimeTrialManager.h"
#include "packages/traffic/GameplayModeHandler.h"
#include "packages/traffic/NumberCountAnimation.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "packages/traffic/TrafficVehicle.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NumberFormat.h"
#include "platform/PrefStore.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/PlayerLevel.h"
#include "profile/PrefKeyBuilder.h"
#include "profile/SoundManager.h"
#include "profile/Wallet.h"
#include "telemetry/RemoteConfigManager.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

constexpr int kClearXP = 50;
constexpr int kFailXP = 10;
constexpr float kOutcomeMusicVolume = 0.6f;
// With the far plane at 1 unit the camera draws next to nothing of the road behind the panels.
constexpr float kFrozenFarClip = 1.0f;
constexpr double kXpFillSeconds = 4.0;
constexpr double kCongratulationSeconds = 2.0;
constexpr double kPanelDelaySeconds = 1.0;
// The search for a free vehicle starts here, so vehicle 1 is never offered.
constexpr int kFirstRewardCar = 2;
// The hand shows after a clear of levels 1 to 3 and is hidden from level 4 on.
constexpr int kHandPointingBelowLevel = 4;

void setLabel(Text* label, const std::string& text) {
    if (label) label->setText(text);
}

// Takes a plain function pointer, so only lambdas without captures fit. Calls that pass
// CurrentLevel go to AdsManager::Instance directly.
void askAds(std::string_view action, void (*fn)(AdsManager&)) {
    AdsManager::Instance.call(action, [fn](AdsManager& ads) { fn(ads); });
}

// The field is chosen by a pointer to member, so one test serves every string setting. Without a
// config the answer is false, which leaves the feature that asks switched off.
bool remoteIs(std::string RemoteConfigManager::*field, std::string_view value) {
    const RemoteConfigManager* config = RemoteConfigManager::instance.get();
    return config && config->*field == value;
}

}  // namespace

// Payouts --------------------------------------------------------------------------------------

void LevelManager::GiveCoins(int amount) {
    PrefStore& store = prefs();
    if (!Wallet::add(store, _COINS_PP, amount))
        Debug::warning("GiveCoins: " + std::to_string(amount) + " is no payout: skipped");
    // Read back from the store rather than added up here, so the label shows the true balance even
    // when the payout was skipped.
    setLabel(totalCoins, std::to_string(Wallet::balance(store, _COINS_PP)));
}

void LevelManager::GiveGold(int amount) {
    Wallet::add(prefs(), _GOLD_PP, amount);
}

// Pays once: the first call lowers canGiveXP, and later ones return before touching the store or
// the bars. A fail followed by another outcome therefore adds no second XP while the flag stays
// down.
void LevelManager::IncreaseXP(int newXPAdded) {
    if (!canGiveXP) return;
    canGiveXP = false;
    PrefStore& store = prefs();
    Wallet::add(store, _XP, newXPAdded);
    // The level is worked out again from the new XP before it is read for the labels; the other
    // way round they would show the old level.
    PlayerLevel::update(store);
    const std::string level = std::to_string(PlayerLevel::stored(store));
    setLabel(LC_PlayerLevelNumberText, level);
    setLabel(LF_PlayerLevelNumberText, level);
    const float x = static_cast<float>(store.getInt(_XP, 0));
    // A bar stands for 100 XP and shows the remainder: 250 XP fills it to 0.5, and exactly 300
    // leaves it empty. Both panels get the same share, as either may be the one on screen.
    const float share = std::fmod(x, 100.0f) / 100.0f;
    // Real time: the fail panel's crash offer slows the game almost to a stop.
    for (Image* bar : {LevelClearFillBar, LevelFailedFillBar}) {
        if (bar) tweens::fillAmount(*bar, share, kXpFillSeconds).setUpdate(true);
    }
}

// Pays the level's bonus when enough of the time limit is left. With a limit of 205 s, 150 s taken
// and a threshold of 50, the 55 s left are enough; at 160 s taken the 45 s are not. The award goes
// through GiveCoins, so it lands in the coin balance at once and is not part of TotalBonus.
void LevelManager::CheckForGoldEarned() {
    const nm::LevelCredentials* level = currentRecord();
    const LevelProgressManager* mission = LevelProgressManager::instance.get();
    if (!level || !mission) return;
    // The level's own time limit: seconds added by checkpoints do not count here.
    if (mission->TotaTimeToClearLevel - timeTookFloat >=
        static_cast<float>(level->CompleteXSecondsBeforeForBonus))
        GiveCoins(level->LevelsMissionBonusGoldAward);
}

// With 5 stored, clearing level 5 stores 6, while clearing level 3 leaves the 5 alone, so the
// value never goes down here. A missing key counts as 1, which lets the first clear unlock level
// 2.
void LevelManager::UnlockNextLevel() {
    PrefStore& store = prefs();
    // Clearing an older level unlocks nothing.
    if (store.getInt(_UNLOCKED_LEVELS_PP, 1) == CurrentLevel)
        store.setInt(_UNLOCKED_LEVELS_PP, CurrentLevel + 1);
}

// Levels count from 1 and the records from 0, so level 1 reads record 0. A number outside the
// records gives nullptr, which callers must test. The pointer leads into the member container and
// must not be kept across a change to it.
const nm::LevelCredentials* LevelManager::currentRecord() const {
    if (CurrentLevel < 1 || CurrentLevel > static_cast<int>(LevelCredentials.size()))
        return nullptr;
    return &LevelCredentials[static_cast<size_t>(CurrentLevel - 1)];
}

// The freeze of an outcome ----------------------------------------------------------------------

void LevelManager::setPlayerKinematic(bool kinematic) {
    // The handler's object stands in when PlayerCar is not set, so the freeze still reaches the
    // player's car.
    GameObject* car = PlayerCar;
    if (!car) {
        if (PlayerVehicleHandler* handler = PlayerVehicleHandler::instance.get())
            car = &handler->gameObject();
    }
    if (!car) return;
    if (auto* body = car->getComponent<Rigidbody>()) body->setKinematic(kinematic);
}

// Kinematic bodies no longer answer to forces or collisions. The stop therefore holds even though
// the fail and the game over put the time scale back to 1 while their panels are up.
void LevelManager::freezeVehicles() {
    for (TrafficVehicle* car : traffic_Car) {
        if (!car) continue;
        if (auto* body = car->gameObject().getComponent<Rigidbody>()) body->setKinematic(true);
    }
    setPlayerKinematic(true);
}

void LevelManager::setFarClip(float distance) {
    if (MainCameraCompopnent) MainCameraCompopnent->farClipPlane = distance;
}

void LevelManager::enableTemplateCanvas(bool enabled) {
    GameplayModeHandler::instance.call("enableGameplayCanvas", [enabled](GameplayModeHandler& hub) {
        hub.enableGameplayCanvas(enabled);
    });
}

void LevelManager::switchAudioSources(bool on) {
    if (AllAudioSources) AllAudioSources->setActive(on);
}

void LevelManager::setMusicVolume(float volume) {
    SoundManager::instance.call("musicSource", [volume](SoundManager& sound) {
        if (AudioSource* music = sound.musicSource()) music->setVolume(volume);
    });
}

void LevelManager::hideLevelFailRewards() {
    show(LF_DistanceReward, "LF_DistanceReward", false);
    show(LF_NearMissReward, "LF_NearMissReward", false);
    show(LF_OverSpeedReward, "LF_OverSpeedReward", false);
    show(LF_OppositeDirectionReward, "LF_OppositeDirectionReward", false);
}

void LevelManager::hideSmallBannerIfAsked() {
    if (remoteIs(&RemoteConfigManager::bannerAd, "2"))
        askAds("HideSmallBanner", [](AdsManager& ads) { ads.HideSmallBanner(); });
}

// Only works the sum out and keeps it in TotalBonus; nothing is paid here. It has to run before
// GiveCoins(TotalBonus) and countUpFailPayout, which would otherwise use an older sum.
void LevelManager::failPayout() {
    TotalBonus = RunPayout::fail(RunMeasures::of(PlayerVehicleHandler::instance.get()));
}

void LevelManager::countUpFailPayout() {
    if (!LF_TotalBonusReward) {
        Debug::log("LF_TotalBonusReward is NULL");
        return;
    }
    // The plain sum is written first, so the label is right even when its object carries no count
    // animation.
    LF_TotalBonusReward->setText(std::to_string(TotalBonus));
    if (auto* count = LF_TotalBonusReward->getComponent<NumberCountAnimation>()) {
        count->GetNumber();
        count->Animate();
    }
}

// Only modes 2 and 3 keep a best result; any other mode passes through without a store write.
void LevelManager::storeOpenModeBest(int mode) {
    if (mode == 2)
        EndLessManager::instance.call("SetEndlessHighscore",
                                      [](EndLessManager& m) { m.SetEndlessHighscore(); });
    if (mode == 3)
        TimeTrialManager::instance.call("SetTimeTrialHighscore",
                                        [](TimeTrialManager& m) { m.SetTimeTrialHighscore(); });
}

// The clear ---------------------------------------------------------------------------------------

void LevelManager::showClearLabels(const RunMeasures& run, const nm::LevelCredentials& level) {
    setLabel(LC_TotalDistanceCovered, numbers::fixed(run.distance, 1) + "km");
    setLabel(LC_NearMiss, numbers::fixed(run.nearMisses, 1));
    setLabel(LC_KeepAbove100, numbers::fixed(run.highSpeedCurrent, 1) + "s");
    setLabel(LC_OppositeDirection, numbers::fixed(run.opposideDirectionCurrent, 1));
    // The award labels use fixed rates: 100 per km and 10 for each near miss, second at high speed
    // and unit of opposite driving. So 2.5 km shows 250 and 12 near misses show 120. These are
    // display only; the sum paid comes from RunPayout::clear.
    setLabel(LC_TotalDistanceCoveredAward, numbers::fixed(run.distance * 100.0f, 0));
    setLabel(LC_NearMissAward, std::to_string(run.nearMisses * 10));
    setLabel(LC_KeepAbove100Award, numbers::fixed(run.highSpeedCurrent * 10.0f, 0));
    setLabel(LC_OppositeDirectionAward, numbers::fixed(run.opposideDirectionCurrent * 10.0f, 0));
    setLabel(LevelClearRewardedCoinsTxt, std::to_string(level.LevelsMissionCoinsAward));
    setLabel(BonusGoldTxt, std::to_string(level.LevelsMissionBonusGoldAward));
}

// Waits in real time: the panels come whatever the time scale.
Routine LevelManager::LevelClear() {
    setNoAutoAd(true);
    setMusicVolume(kOutcomeMusicVolume);
    VersionCode::instance.call("ClassicLevelEnd",
                               [this](VersionCode& v) { v.ClassicLevelEnd(CurrentLevel); });
    enableTemplateCanvas(false);
    show(ControlsPanel, "ControlsPanel", false);
    show(GameplayPanel, "GameplayPanel", false);
    setFarClip(kFrozenFarClip);
    setPlayerKinematic(true);
    // The clear runs on for seconds, and a late timeout or crash could still report an outcome.
    // With these flags down LevelFailedWithoutInterstitial pays nothing and GameOver stops after
    // hiding the fail panel, and the mission below stops checking.
    canFail = false;
    canGAmeOver = false;
    LevelProgressManager::instance.call(
        "checkProgress", [](LevelProgressManager& mission) { mission.checkProgress = false; });

    // The last level has nothing after it, so the ways onward are hidden and no further level is
    // unlocked.
    if (CurrentLevel >= kLastLevel) {
        show(nextButton, "nextButton", false);
        show(skipLevelButton1, "skipLevelButton1", false);
        show(skipLevelButton, "skipLevelButton", false);
    } else {
        UnlockNextLevel();
    }
    show(HandPointing, "HandPointing", CurrentLevel < kHandPointingBelowLevel);

    const RunMeasures run = RunMeasures::of(PlayerVehicleHandler::instance.get());
    const nm::LevelCredentials* level = currentRecord();
    // Stands in when the level number has no record: the labels then show a default record's
    // values, and the payout is worked out with a mission award of 0.
    const nm::LevelCredentials none;
    showClearLabels(run, level ? *level : none);
    // Kept in the member because _DoubleReward pays the same sum again later. The time bonus from
    // CheckForGoldEarned is paid on its own and is not doubled.
    TotalBonus = RunPayout::clear(run, level ? level->LevelsMissionCoinsAward : 0);
    setLabel(LC_TotalBonus, std::to_string(TotalBonus));
    CheckForGoldEarned();
    GiveCoins(TotalBonus);
    IncreaseXP(kClearXP);

    switchAudioSources(false);
    freezeVehicles();
    show(congratultionPanel, "congratultionPanel", true);
    show(PauseButton, "PauseButton", false);

    co_await WaitForSecondsRealtime{kCongratulationSeconds};
    show(congratultionPanel, "congratultionPanel", false);

    if (remoteIs(&RemoteConfigManager::freeitem, "1")) {
        // Looks for the first vehicle whose lock value is not 1: with 2 at 1 and 3 at 0, vehicle 3
        // is offered. The rewardcar flag allows one offer, and when all are unlocked the loop
        // falls through to the normal clear panel.
        for (int car = kFirstRewardCar; car <= kRewardCars && !rewardcar; ++car) {
            if (prefs().getInt(PrefKeyBuilder::vehicleLock(car), 0) == 1) continue;
            // This only shows the vehicle. The unlock waits for _GiveCarReward.
            GiveCar(car);
            rewardcar = true;
            co_await WaitForSecondsRealtime{kPanelDelaySeconds};
            AdsManager::Instance.call("showInterstitialAd", [this](AdsManager& ads) {
                ads.showInterstitialAd(2, CurrentLevel);
            });
            // The clear panel is left out on this path, as the player's answer to the offer brings
            // it up: _GiveCarReward and GiveCarRewardNO both call levelclear.
            co_return;
        }
    }
    // Without a vehicle offer the clear panel comes 3 s after the congratulation appears, and the
    // interstitial 1 s after that.
    co_await WaitForSecondsRealtime{kPanelDelaySeconds};
    levelclear();
    co_await WaitForSecondsRealtime{kPanelDelaySeconds};
    AdsManager::Instance.call("showInterstitialAd",
                              [this](AdsManager& ads) { ads.showInterstitialAd(2, CurrentLevel); });
}

// Shared end of the clear, reached straight from LevelClear or once the vehicle offer is closed.
// The multiplier panel is set either way, so a remote value other than "1" also hides it.
void LevelManager::levelclear() {
    askAds("ShowLargeBanner", [](AdsManager& ads) { ads.ShowLargeBanner(2); });
    show(x2rewardpanel, "x2rewardpanel", remoteIs(&RemoteConfigManager::Rwd2xPanel, "1"));
    show(LevelClearPanel, "LevelClearPanel", true);
}

// The fail and the game over ----------------------------------------------------------------------

void LevelManager::LevelFailed() {
    // Further hits after the first fail land here too. Returning before the payout keeps coins and
    // XP from being paid again.
    if (hasFailedCalled) return;
    hasFailedCalled = true;
    setMusicVolume(kOutcomeMusicVolume);
    freezeVehicles();
    enableTemplateCanvas(false);
    setFarClip(kFrozenFarClip);
    hideLevelFailRewards();

    failPayout();
    GiveCoins(TotalBonus);
    IncreaseXP(kFailXP);
    countUpFailPayout();

    // Has to come before crashOffer, which slows the game; a reset after it would undo that.
    Time::setTimeScale(1.0);
    show(LevelFailPanel, "LevelFailPanel", true);
    show(RevivePanel, "RevivePanel", false);
    show(RevivePanelWithoutButtons, "RevivePanelWithoutButtons", false);
    show(GameplayPanel, "GameplayPanel", false);
    show(ControlsPanel, "ControlsPanel", false);
    if (CurrentLevel >= kLastLevel) show(skipLevelButton, "skipLevelButton", false);
    switchAudioSources(false);
    hideSmallBannerIfAsked();

    const LevelProgressManager* mission = LevelProgressManager::instance.get();
    // checkProgress tells the two fails apart. Still true, the mission was cut short by a crash
    // and the player may go on, so no interstitial is asked for here. False, or with no mission at
    // all, the run is finished. The payout above has been made in both cases.
    if (mission && mission->checkProgress) {
        // A crash: the mission still runs, and the revive is offered.
        crashOffer();
        return;
    }
    // The run is over: no automatic in-play ad over the fail panel.
    setNoAutoAd(true);
    show(RevivePanel, "RevivePanel", false);
    show(LevelFailPanel, "LevelFailPanel", true);
    AdsManager::Instance.call("showInterstitialAd",
                              [this](AdsManager& ads) { ads.showInterstitialAd(2, CurrentLevel); });
}

// Open only while canFail is up, which LevelClear takes down. Beyond what LevelFailed does, it
// ends the mission check itself and stores the best result of the open modes, and it asks for no
// interstitial.
void LevelManager::LevelFailedWithoutInterstitial() {
    if (!canFail) return;
    setNoAutoAd(true);
    setFarClip(kFrozenFarClip);
    show(LevelFailPanel, "LevelFailPanel", true);
    hideLevelFailRewards();
    failPayout();
    show(GameOverPanel, "GameOverPanel", false);
    GiveCoins(TotalBonus);
    IncreaseXP(kFailXP);
    countUpFailPayout();
    Time::setTimeScale(1.0);
    LevelProgressManager::instance.call(
        "checkProgress", [](LevelProgressManager& mission) { mission.checkProgress = false; });
    show(RevivePanel, "RevivePanel", false);
    show(GameplayPanel, "GameplayPanel", false);
    storeOpenModeBest(prefs().getInt(_MODE_SELECTED, 1));
    switchAudioSources(false);
}

void LevelManager::GameOver() {
    // Done before the gate, so the fail panel goes away even when the game over itself is refused.
    show(LevelFailPanel, "LevelFailPanel", false);
    if (!canGAmeOver) return;
    setNoAutoAd(true);
    setMusicVolume(kOutcomeMusicVolume);
    enableTemplateCanvas(false);
    setFarClip(kFrozenFarClip);

    failPayout();
    show(GameOverPanel, "GameOverPanel", true);
    ResultsPanel::instance.call("Results", [](ResultsPanel& results) { results.Results(); });
    GiveCoins(TotalBonus);
    IncreaseXP(kFailXP);

    // Closes the gate above, so a second call cannot pay the run again.
    canGAmeOver = false;
    Time::setTimeScale(1.0);
    LevelProgressManager::instance.call(
        "checkProgress", [](LevelProgressManager& mission) { mission.checkProgress = false; });
    show(RevivePanel, "RevivePanel", false);
    show(GameplayPanel, "GameplayPanel", false);
    storeOpenModeBest(prefs().getInt(_MODE_SELECTED, 1));
    switchAudioSources(false);

    startRoutine(gameOverAd());
    freezeVehicles();
}

// Offline, the routine ends at once with the banners hidden and the panel up. Online, the
// interstitial comes after 0.5 s and the large banner after 2 s, all in real time.
Routine LevelManager::gameOverAd() {
    askAds("HideSmallBanner", [](AdsManager& ads) { ads.HideSmallBanner(); });
    askAds("HideLargeBanner", [](AdsManager& ads) { ads.HideLargeBanner(); });
    if (!engine().device().facts().internetReachable) {
        show(GameOverPanel, "GameOverPanel", true);
        co_return;
    }
    co_await WaitForSecondsRealtime{0.5};
    // Copied from the store into a local, so the ad call gets the stored level; a missing key
    // counts as 1.
    const int level = prefs().getInt(_CURRENT_LEVEL_PP, 1);
    AdsManager::Instance.call("showInterstitialAd",
                              [level](AdsManager& ads) { ads.showInterstitialAd(2, level); });
    co_await WaitForSecondsRealtime{1.5};
    askAds("ShowLargeBanner", [](AdsManager& ads) { ads.ShowLargeBanner(2); });
    show(GameOverPanel, "GameOverPanel", true);
}

// Hands the same seconds to the mission clock and the time trial clock without testing the mode,
// so a checkpoint need not know which kind of run it stands in.
void LevelManager::CheckPointReached(int timeToAdd) {
    const auto seconds = static_cast<float>(timeToAdd);
    LevelProgressManager::instance.call(
        "GiveMoreTimeToClearLevel",
        [seconds](LevelProgressManager& mission) { mission.GiveMoreTimeToClearLevel(seconds); });
    TimeTrialManager::instance.call("GiveMoreTimeToTimeTrial", [seconds](TimeTrialManager& trial) {
        trial.GiveMoreTimeToTimeTrial(seconds);
    });
}

}  // namespace nm
