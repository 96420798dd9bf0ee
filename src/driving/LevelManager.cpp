/*
 * Prepares a run and holds the state that the rest of the run shares. start() restores the control
 * layout, resets the panels, reads the chosen mode from the preferences and branches into SetLevel
 * or SetMode; searches for the car and the traffic follow on timers. Listeners on the player's
 * handler count near misses and hits, and reward codes call back into this object. The mode
 * numbers are 1 campaign, 2 endless, 3 time trial and 4 free ride. NosActive is the boost request
 * that DashboardDisplay picks up and clears.
 */
#include "driving/LevelManager.h"

#include <string>

#include "ads/AdsManager.h"
#include "driving/DashboardDisplay.h"
#include "driving/LevelProgressManager.h"
#include "driving/ReviveManager.h"
#include "driving/TimeTrialManager.h"
#include "packages/traffic/GameplayModeHandler.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "packages/traffic/TrafficVehicle.h"
#include "packages/vehicles/VehicleController.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/PrefStore.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "profile/PrefKeys.h"
#include "telemetry/VersionCode.h"

namespace nm {

InstanceSlot<LevelManager> LevelManager::instance{"LevelManager.instance"};

namespace {

// The holder of the car's sound sources is the car's sixth child.
constexpr size_t kAudioSourcesChild = 5;
constexpr float kNearMissBonus = 0.1f;
constexpr float kRunMusicVolume = 0.2f;

// Every T in the scene, shown or hidden, in tree order.
template <class T, class Fn>
void forEachInScene(const World& world, Fn&& fn) {
    // A stack replaces recursion. Roots and children are pushed in reverse so that the first one
    // is popped first: roots A and B, with C under A, are visited as A, C, B.
    std::vector<const GameObject*> open;
    for (auto it = world.roots().rbegin(); it != world.roots().rend(); ++it)
        open.push_back(it->get());
    while (!open.empty()) {
        const GameObject* object = open.back();
        open.pop_back();
        // Skips everything beneath a destroyed object too, since its children are not pushed.
        if (object->isDestroyed()) continue;
        if (auto* found = object->getComponent<T>()) fn(*found);
        const auto& children = object->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) open.push_back(it->get());
    }
}

}  // namespace

void LevelManager::awake() {
    instance.set(this);
    registerRewardGrants();
}

// The hold on automatic ads is passed on to AdsManager, so it is lifted here lest it outlast the
// run. The grants go as well, because their callbacks capture this object.
void LevelManager::onDestroy() {
    setNoAutoAd(false);
    rewardGrants_.reset();
}

void LevelManager::setNoAutoAd(bool held) {
    noautoad = held;
    if (auto* ads = AdsManager::Instance.get()) ads->setGameplayNoAutoAd(held);
}

// The run's reward codes.
void LevelManager::registerRewardGrants() {
    // Codes 2 and 10 share one action. Code 20 is registered by DashboardDisplay, which owns the
    // nitro gauge.
    rewardGrants_ = RewardGrants::add({{2, [this] { _DoubleReward(); }},
                                       {9, [this] { _SkipLevel(); }},
                                       {10, [this] { _DoubleReward(); }},
                                       {21, [this] { rewardOn2xValue(); }},
                                       {23, [this] { Nitro5x(); }},
                                       {24, [this] { _GiveCarReward(); }}});
}

void LevelManager::onEnable() {
    spawnedListener_ = PlayerVehicleHandler::onPlayerSpawned.subscribe(
        [this](PlayerVehicleHandler& handler) { listenTo(handler); });
    // The subscription only hears later spawns, so a car that is already there is picked up by
    // hand. Should the same handler be announced again, listenTo ignores it.
    if (auto* handler = PlayerVehicleHandler::instance.get()) listenTo(*handler);
}

void LevelManager::onDisable() {
    PlayerVehicleHandler::onPlayerSpawned.unsubscribe(spawnedListener_);
    spawnedListener_ = 0;
    stopListening();
}

void LevelManager::listenTo(PlayerVehicleHandler& handler) {
    // Subscribing twice to one handler would count each near miss twice and give its bonus time
    // twice.
    if (listened_ == &handler) return;
    // Only one handler is followed at a time; the old one is released before its listener numbers
    // are overwritten.
    stopListening();
    listened_ = &handler;
    // The package calls this before it scores the near miss.
    nearMissListener_ = handler.onNearMiss.subscribe([this](PlayerVehicleHandler&) {
        ++TotalNearMisses;
        LevelProgressManager::instance.call("GiveMoreTimeToClearLevel",
                                            [](LevelProgressManager& mission) {
                                                mission.GiveMoreTimeToClearLevel(kNearMissBonus);
                                            });
    });
    hitListener_ = handler.onHit.subscribe([this](PlayerVehicleHandler& hit) { hitCounted(hit); });
}

void LevelManager::stopListening() {
    // A handler that has gone took its listeners with it.
    if (listened_ && PlayerVehicleHandler::instance.holds(listened_)) {
        listened_->onNearMiss.unsubscribe(nearMissListener_);
        listened_->onHit.unsubscribe(hitListener_);
    }
    // Cleared even when the handler has gone, so that a new handler at the same address is not
    // mistaken for one already followed.
    listened_ = nullptr;
    nearMissListener_ = 0;
    hitListener_ = 0;
}

// A panel missing from the scene costs a log line with its name, and the caller carries on with
// the others.
void LevelManager::show(GameObject* object, std::string_view name, bool visible) const {
    if (!object) {
        Debug::log(std::string(name) + " is NULL");
        return;
    }
    object->setActive(visible);
}

// The run start, before the first frame.
void LevelManager::start() {
    PrefStore& store = prefs();
    AdsManager::Instance.call("isTutorial", [](AdsManager& ads) { ads.isTutorial = false; });
    store.setInt(PrefKeys::UNLOCK_ALL_MODES_PP, 1);
    store.setInt(PrefKeys::TUTORIAL_ARROWS_PP, 1);

    // RACE_MANUAL_PP holds 1 while the automatic layout is chosen: RaceAutomatic writes 1 and
    // RaceManual writes 0. The test therefore brings back the layout used last, and a fresh store,
    // reading 0, gets the manual one.
    if (store.getInt(PrefKeys::RACE_MANUAL_PP, 0) != 0) {
        RaceAutomatic();
    } else {
        RaceManual();
    }
    setMusicVolume(kRunMusicVolume);

    invoke("ShowGamePlayCanvas", 5.0, [this] { ShowGamePlayCanvas(); });
    AdsManager::Instance.call("setTimeGameplay", [](AdsManager& ads) { ads.setTimeGameplay(); });

    show(GameplayCanvasParent, "GameplayCanvasParent", true);
    GameplayModeHandler::instance.call(
        "enableGameplayCanvas", [](GameplayModeHandler& hub) { hub.enableGameplayCanvas(true); });
    Time::setTimeScale(1.0);

    show(LevelClearPanel, "LevelClearPanel", false);
    show(LevelFailPanel, "LevelFailPanel", false);
    show(RevivePanel, "RevivePanel", false);
    show(LoadingPanel, "LoadingPanel", true);
    show(Canvas, "Canvas", true);

    // Without a stored mode the run is a campaign level. Only the campaign sets canFail here and
    // only endless sets canGAmeOver; time trial and free ride set neither.
    const int mode = store.getInt(_MODE_SELECTED, 1);
    if (mode == 1) canFail = true;
    if (mode == 2) canGAmeOver = true;

    // When the test fails the button is left as it stands, not hidden.
    if (offersNitroForAd() && nitroInReach()) show(nitroRewardBtn, "nitroRewardBtn", true);

    canGiveXP = true;
    if (LevelClearFillBar) {
        LevelClearFillBar->setFillAmount(0.0f);
    } else {
        Debug::log("LevelClearFillBar is NULL");
    }

    if (mode == 1) {
        // This also loads CurrentLevel, which the skip offer further down depends on, so it has to
        // come first.
        SetLevel();
    } else {
        SetMode();
    }

    show(StaticLoadingPanel, "StaticLoadingPanel", false);
    AdsManager::Instance.call("HideLargeBanner", [](AdsManager& ads) { ads.HideLargeBanner(); });
    AdsManager::Instance.call("ShowSmallBanner", [](AdsManager& ads) { ads.ShowSmallBanner(2); });

    // The searches walk the whole scene and run once each, after the cars have had time to appear.
    // Code that uses PlayerCar or traffic_Car has to cope with the wait of 5 and 15 seconds.
    invoke("playerVehicleObject", 5.0, [this] { playerVehicleObject(); });
    invoke("trafficVehicleObjects", 15.0, [this] { trafficVehicleObjects(); });

    engine().device().facts().screenNeverSleeps = true;

    // Skipping belongs to the campaign, and there is no level after the last.
    const bool offerSkip = mode == 1 && CurrentLevel < kLastLevel;
    show(skipLevelButton, "skipLevelButton", offerSkip);
    show(skipLevelButton1, "skipLevelButton1", offerSkip);

    startRoutine(nitroOffer());
}

void LevelManager::SetLevel() {
    setUpMission();
    CurrentLevel = prefs().getInt(_CURRENT_LEVEL_PP, 1);
    // The first level teaches driving without a clock.
    if (CurrentLevel == 1) show(CountdownTimer, "CountdownTimer", false);
    VersionCode::instance.call("GamePlayStart", [](VersionCode& v) { v.GamePlayStart(); });
    VersionCode::instance.call("ClassicLevelStart",
                               [this](VersionCode& v) { v.ClassicLevelStart(CurrentLevel); });
}

void LevelManager::setUpMission() {
    LevelProgressManager::instance.call("SetCurrentLevelObjective",
                                        [](LevelProgressManager& mission) {
                                            mission.SetCurrentLevelObjective();
                                            // Switched on after the objective is set, so progress
                                            // is not measured against an objective still missing.
                                            // LevelClearPoint needs this flag too before it
                                            // accepts the finish.
                                            mission.checkProgress = true;
                                        });
}

// Each branch reads the mode afresh, so exactly one of them runs.
void LevelManager::SetMode() {
    PrefStore& store = prefs();
    // The run counters stop at the largest int instead of wrapping round to a negative number.
    auto countRun = [&store](std::string_view key) {
        store.setInt(key, saturatingAdd(store.getInt(key, 0), 1));
    };
    // A stored mode outside 1 to 4 matches no branch: the panels keep their state and no run is
    // counted.
    if (store.getInt(_MODE_SELECTED, 1) == 1) setUpMission();
    if (store.getInt(_MODE_SELECTED, 1) == 2) {
        // Endless has neither finish nor clock; its limit is a number of hits, so the count is
        // filled here and its panel is the one shown.
        ReviveManager::instance.call(
            "hitCount", [](ReviveManager& revive) { revive.setHitsLeft(kEndlessHits); });
        show(LevelProgressBar, "LevelProgressBar", false);
        show(CountdownTimer, "CountdownTimer", false);
        show(OvertakesLeft, "OvertakesLeft", false);
        show(levelObjectivePanel, "levelObjectivePanel", false);
        show(hitCountPanel, "hitCountPanel", true);
        countRun(PrefKeys::ENDLESS_MODE_V_PP);
        VersionCode::instance.call("Endless", [](VersionCode& v) { v.Endless(); });
    }
    if (store.getInt(_MODE_SELECTED, 1) == 3) {
        TimeTrialManager::instance.call("SetTimeTrialMode",
                                        [](TimeTrialManager& trial) { trial.SetTimeTrialMode(); });
        show(LevelProgressBar, "LevelProgressBar", false);
        show(OvertakesLeft, "OvertakesLeft", false);
        show(levelObjectivePanel, "levelObjectivePanel", false);
        show(hitCountPanel, "hitCountPanel", false);
        // Of the panels switched here, the clock is the only one a time trial keeps.
        show(CountdownTimer, "CountdownTimer", true);
        countRun(PrefKeys::TIME_TRIAL_MODE_V_PP);
        VersionCode::instance.call("timeTrail", [](VersionCode& v) { v.timeTrail(); });
    }
    if (store.getInt(_MODE_SELECTED, 1) == 4) {
        show(LevelProgressBar, "LevelProgressBar", false);
        show(CountdownTimer, "CountdownTimer", false);
        show(OvertakesLeft, "OvertakesLeft", false);
        show(levelObjectivePanel, "levelObjectivePanel", false);
        show(hitCountPanel, "hitCountPanel", false);
        countRun(PrefKeys::FREE_MODE_V_PP);
        VersionCode::instance.call("freeMode", [](VersionCode& v) { v.freeMode(); });
    }
}

void LevelManager::SetLevelCredentials() {
    // Level n is element n - 1, so 0 and anything above the list's size are refused. The check
    // precedes all writes, so the earlier selection survives intact.
    if (CurrentLevel < 1 || CurrentLevel > static_cast<int>(LevelCredentials.size())) {
        Debug::warning("No level record for level " + std::to_string(CurrentLevel) +
                       ": selection not stored");
        return;
    }
    // The nm:: is needed because the member list of the same name hides the type inside this
    // class.
    const nm::LevelCredentials& level = LevelCredentials[static_cast<size_t>(CurrentLevel - 1)];
    PrefStore& store = prefs();
    store.setInt(_SELECTED_MODE_INDEX, static_cast<int>(level.LevelDirectionWays));
    store.setInt(_CURRENT_STAGE_SELECTED, static_cast<int>(level.LevelStages));
    // As the stages panel stores it: 1 noon, 2 evening, 3 night.
    store.setInt(_CURRENT_TIME_OF_DAY_SELECTED, static_cast<int>(level.LevelTimeOfDay) + 1);
    store.setInt(_MODE_SELECTED, 1);
}

void LevelManager::playerVehicleObject() {
    PlayerCar = nullptr;
    // The walk does not stop early, so the null test is what keeps the first enabled car in tree
    // order.
    forEachInScene<VehicleController>(engine().world(), [this](VehicleController& car) {
        if (!PlayerCar && car.isActiveAndEnabled()) PlayerCar = &car.gameObject();
    });
    if (!PlayerCar) Debug::log("PlayerCar is NULL");
}

// The whole pool, parked cars included, so that freezing the traffic freezes every car that
// may still come onto the road.
void LevelManager::trafficVehicleObjects() {
    // Emptied first, so a repeated search does not list a car twice.
    traffic_Car.clear();
    forEachInScene<TrafficVehicle>(engine().world(),
                                   [this](TrafficVehicle& car) { traffic_Car.push_back(&car); });
    // Tells that the search has run, not that it found anything; the list may be empty.
    isTrafficCarsFind = true;
}

void LevelManager::ShowGamePlayCanvas() {
    show(gamePlayCanvas, "gamePlayCanvas", true);
    show(GamePlayStaticPanel, "GamePlayStaticPanel", true);
}

void LevelManager::EnableGameplayPanel() {
    show(GameplayPanel, "GameplayPanel", true);
    show(ControlsPanel, "ControlsPanel", true);
    if (dashboardDisplay) {
        // Handed over directly because the dashboard's own listener hears only spawns that happen
        // while it is enabled. With no car yet this is null, which the dashboard accepts by
        // leaving its labels alone.
        dashboardDisplay->player = PlayerVehicleHandler::instance.get();
        dashboardDisplay->setEnabled(true);
    } else {
        Debug::log("dashboardDisplay is NULL");
    }
    // Ends the routines this component started, the nitroOffer from start() included if it is
    // still going. The dashboard's tick is a routine of the dashboard and is restarted separately.
    stopAllRoutines();
    if (dashboardDisplay) dashboardDisplay->StartLateDispaly();
}

void LevelManager::RaceAutomatic() {
    // Both keys are written together so that they stay opposites; start() reads only the first.
    prefs().setInt(PrefKeys::RACE_MANUAL_PP, 1);
    prefs().setInt(PrefKeys::RACE_AUTOMATIC_PP, 0);
    // Without the gas control the steering controls spread to both sides of the screen.
    if (LeftTurnButton) place(*LeftTurnButton, automaticLeftTurn);
    if (RightTurnButton) place(*RightTurnButton, automaticRightTurn);
    show(GasButton, "GasButton", false);
    isRaceAutomatic = true;
    show(tickAutomatic, "tickAutomatic", true);
    show(tickManual, "tickManual", false);
}

void LevelManager::RaceManual() {
    prefs().setInt(PrefKeys::RACE_MANUAL_PP, 0);
    prefs().setInt(PrefKeys::RACE_AUTOMATIC_PP, 1);
    if (LeftTurnButton) place(*LeftTurnButton, manualLeftTurn);
    if (RightTurnButton) place(*RightTurnButton, manualRightTurn);
    show(GasButton, "GasButton", true);
    isRaceAutomatic = false;
    show(tickAutomatic, "tickAutomatic", false);
    show(tickManual, "tickManual", true);
}

void LevelManager::update() {
    // Adds scaled time, so the run's time stands still while the time scale is 0.
    timeTookFloat += static_cast<float>(Time::deltaTime());
    // Has to stay above the early return, which is taken on every frame once the sound holder has
    // been looked up.
    updateNitro();
    if (AllAudioSources || audioSourcesLookedUp_) return;
    auto* handler = PlayerVehicleHandler::instance.get();
    if (!handler) return;
    // Set before the outcome is known, so a car with too few children is logged once and not on
    // every frame. Until a handler exists the lookup is tried again each frame.
    audioSourcesLookedUp_ = true;
    const auto& children = handler->gameObject().children();
    // Index 5 needs at least six children; with exactly five the holder stays null.
    if (children.size() > kAudioSourcesChild) {
        AllAudioSources = children[kAudioSourcesChild].get();
    } else {
        Debug::log("AllAudioSources is NULL");
    }
}

}  // namespace nm
