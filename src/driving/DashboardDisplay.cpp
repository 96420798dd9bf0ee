/*
 * Shows the player's figures and plays out a nitro boost, both driven by one repeating routine.
 * StartLateDispaly starts display(), which on each tick copies the handler's values into the
 * labels and then polls LevelManager for a boost request. A request switches the car, camera,
 * particles and sound once and hands over to boostTimer, which drains the gauge and withdraws the
 * request; isOnce keeps the poll out in the meantime. The combo badge is moved apart from this, in
 * update(). The player pointer comes from the spawn event or from LevelManager and may be null
 * before then.
 */
#include "driving/DashboardDisplay.h"

#include <algorithm>
#include <string>

#include "driving/CarNitro.h"
#include "driving/LevelManager.h"
#include "packages/traffic/ChaseCamera.h"
#include "packages/traffic/GameplayModeHandler.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "packages/vehicles/ControlButton.h"
#include "packages/vehicles/VehicleController.h"
#include "platform/GameObject.h"
#include "platform/NumberFormat.h"
#include "platform/PrefStore.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"

namespace nm {

InstanceSlot<DashboardDisplay> DashboardDisplay::instance{"DashboardDisplay.instance"};

namespace {

constexpr float kBoostFieldOfView = 70.0f;
constexpr float kCruiseFieldOfView = 50.0f;
constexpr float kBoostSpeedOffset = 70.0f;
constexpr double kGaugeStep = 0.01;
constexpr int kNitroForAdCode = 20;

// The search starts at the parent, so an Image on the label's own object is not taken; the nearest
// one above wins. A null label or a chain without an Image gives null.
Image* imageAbove(const Text* label) {
    for (GameObject* at = label ? label->gameObject().parent() : nullptr; at; at = at->parent()) {
        if (auto* image = at->getComponent<Image>()) return image;
    }
    return nullptr;
}

void setText(Text* label, std::string text) {
    if (label) label->setText(std::move(text));
}

void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

ControlButton* gasControl(const LevelManager& run) {
    return run.GasButton ? run.GasButton->getComponent<ControlButton>() : nullptr;
}

}  // namespace

void DashboardDisplay::awake() {
    instance.set(this);
    comboBadge_ = imageAbove(combo);
    // The rest position has to be read before update() first slides the badge, since both hidden
    // and shown targets are measured from it.
    if (comboBadge_) comboRest_ = comboBadge_->gameObject().rect().anchoredPosition;
    timeAttackImage = imageAbove(timeLeft);
    rewardGrants_ = RewardGrants::add({{kNitroForAdCode, [this] { giveNitrOnAd(); }}});
}

void DashboardDisplay::onEnable() {
    spawnedListener_ = PlayerVehicleHandler::onPlayerSpawned.subscribe(
        [this](PlayerVehicleHandler& handler) { player = &handler; });
}

void DashboardDisplay::onDisable() {
    PlayerVehicleHandler::onPlayerSpawned.unsubscribe(spawnedListener_);
    spawnedListener_ = 0;
}

void DashboardDisplay::StartLateDispaly() {
    // Without this a second call would leave two display() loops ticking. It also drops a
    // boostTimer in flight, and only that timer clears isOnce, so call this while no boost is
    // running.
    stopAllRoutines();
    startRoutine(display());
}

Routine DashboardDisplay::display() {
    co_await WaitForSeconds{kTick};
    while (true) {
        refreshLabels();
        runNitro();
        co_await WaitForSeconds{kTick};
    }
}

void DashboardDisplay::refreshLabels() {
    if (!player) return;
    setText(score, numbers::fixed(player->score, 0));
    // The offset loses its fraction before the sum does: speed 80.6 with offset 2.8 shows 82, not
    // the 83 that adding first would give.
    setText(speed, std::to_string(static_cast<int>(
                       player->speed + static_cast<float>(static_cast<int>(nitroOffset)))));
    setText(distance, numbers::fixed(player->distance, 2));
    setText(highSpeed, numbers::fixed(player->highSpeedCurrent, 1));
    setText(oppositeDirection, numbers::fixed(player->opposideDirectionCurrent, 1));
    setText(timeLeft, numbers::fixed(player->timeLeft, 1));
    setText(combo, std::to_string(player->combo));
    if (bombSlider && GameplayModeHandler::instance.get() &&
        GameplayModeHandler::instance.get()->trafficMode == TrafficMode::Bomb) {
        // The slider takes a fraction, so a bombHealth of 45 sets 0.45.
        bombSlider->setValue(player->bombHealth / 100.0f);
    }
}

// The boost: a request starts it once; the timer ends it.
void DashboardDisplay::runNitro() {
    // While boostTimer runs, the whole poll is skipped, so neither branch below can restart the
    // boost or undo its camera and particles halfway.
    if (isOnce) return;
    LevelManager* run = LevelManager::instance.get();
    if (!run) return;
    // Capped at 1 so that a long frame cannot carry the lerp past its target: a frame of 0.02 s
    // gives 0.04, one of 0.6 s gives 1.
    const float step = std::min(2.0f * static_cast<float>(Time::deltaTime()), 1.0f);
    VehicleController* car = player ? player->vehicle() : nullptr;
    if (run->NosActive) {
        isOnce = true;
        setActive(run->SpeedParticle, true);
        CarNitro::instance.call("CarNitroEnabled", [](CarNitro& n) { n.CarNitroEnabled(); });
        // The gas control is held down on the player's behalf until boostTimer releases it.
        if (ControlButton* gas = gasControl(*run)) gas->pressed = true;
        if (car) car->useNOS = true;
        if (chaseCamera) chaseCamera->fieldOfView = kBoostFieldOfView;
        if (nitroSound) nitroSound->play();
        nitroOffset = lerp(nitroOffset, kBoostSpeedOffset, step);
        startRoutine(boostTimer());
    } else {
        // With no boost on, this branch runs on every tick, so a field of view set elsewhere is
        // overwritten at the next one. The offset fades by a share of what is left: with a step of
        // 0.04, 10 becomes 9.6.
        nitroOffset = lerp(nitroOffset, 0.0f, step);
        if (chaseCamera) chaseCamera->fieldOfView = kCruiseFieldOfView;
        setActive(run->SpeedParticle, false);
        CarNitro::instance.call("CarNitroDisabled", [](CarNitro& n) { n.CarNitroDisabled(); });
    }
}

Routine DashboardDisplay::boostTimer() {
    // The end is fixed once in game time, so uneven waits change how often the gauge moves but not
    // how long the boost lasts. With a duration of 5 and 2 seconds left the gauge stands at 0.4; a
    // duration of 0 skips the loop and its division.
    const double end = Time::time() + duration;
    while (Time::time() < end) {
        if (fillImage)
            fillImage->setFillAmount(static_cast<float>((end - Time::time()) / duration));
        co_await WaitForSeconds{kGaugeStep};
    }
    if (fillImage) {
        // Refilled before it is hidden, so the gauge is full when giveNitrOnAd shows it again.
        fillImage->setFillAmount(1.0f);
        fillImage->gameObject().setActive(false);
    }
    LevelManager* run = LevelManager::instance.get();
    if (run) {
        setActive(run->nitroRewardBtn, true);
        // The request and isOnce are both cleared with no wait between them, so the next poll sees
        // them together and takes the cruise branch. Clearing isOnce alone would start another
        // boost at once.
        run->NosActive = false;
        if (ControlButton* gas = gasControl(*run)) gas->pressed = false;
    }
    if (player && player->vehicle()) player->vehicle()->useNOS = false;
    // NITRO_PP turns to 1 only when the count in NITROS_PP is used up; giveNitrOnAd writes the
    // opposite pair, count 1 and flag 0.
    if (prefs().getInt(PrefKeys::NITROS_PP, 0) <= 0) prefs().setInt(PrefKeys::NITRO_PP, 1);
    isOnce = false;
}

void DashboardDisplay::giveNitrOnAd() {
    setActive(fillImage ? &fillImage->gameObject() : nullptr, true);
    if (LevelManager* run = LevelManager::instance.get()) setActive(run->nitroRewardBtn, false);
    prefs().setInt(PrefKeys::NITROS_PP, 1);
    prefs().setInt(PrefKeys::NITRO_PP, 0);
}

void DashboardDisplay::update() {
    if (!player) return;
    const float step = std::min(5.0f * static_cast<float>(Time::deltaTime()), 1.0f);
    if (comboBadge_) {
        // A combo of 1 still counts as none here. With a frame of 0.02 s the step is 0.1, so a
        // badge 500 units out moves 50 in the first frame and less in each one after.
        const Vec2 target =
            player->combo > 1 ? comboRest_ : Vec2{comboRest_.x - kComboHiddenShift, comboRest_.y};
        Vec2& at = comboBadge_->gameObject().rect().anchoredPosition;
        at = lerp(at, target, step);
    }
    const GameplayModeHandler* hub = GameplayModeHandler::instance.get();
    if (hub && hub->trafficMode == TrafficMode::TimeAttack && timeLeft &&
        !timeLeft->gameObject().activeSelf() && timeAttackImage) {
        timeAttackImage->gameObject().setActive(true);
    }
}

}  // namespace nm
