// The pause menu of a run: what stops, what shows, and how the run carries on.
#include "ads/AdsManager.h"
#include "driving/LevelManager.h"
#include "packages/traffic/TrafficVehicle.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/Rigidbody.h"
#include "profile/PrefKeys.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

constexpr float kPausedFarClip = 1.0f;
// Resume always restores this distance, so a different far plane set elsewhere does not survive a
// pause.
constexpr float kPlayingFarClip = 300.0f;

void setKinematic(GameObject* object, bool kinematic) {
    if (!object) return;
    if (auto* body = object->getComponent<Rigidbody>()) body->setKinematic(kinematic);
}

}  // namespace

void LevelManager::Pause() {
    engine().audio().setPaused(true);
    setNoAutoAd(true);
    // Stops everything that counts scaled time, routines on WaitForSeconds included; those on
    // WaitForSecondsRealtime go on.
    Time::setTimeScale(0.0);
    if (MainCameraCompopnent) MainCameraCompopnent->farClipPlane = kPausedFarClip;
    show(gamePlayCanvas, "gamePlayCanvas", false);
    show(GamePlayStaticPanel, "GamePlayStaticPanel", false);
    show(PausePanel, "PausePanel", true);
    show(pausePanel, "pausePanel", true);
    AdsManager::Instance.call("showInterstitialAd_WithTimer",
                              [](AdsManager& ads) { ads.showInterstitialAd_WithTimer(2); });
    for (TrafficVehicle* car : traffic_Car) {
        if (car) setKinematic(&car->gameObject(), true);
    }
    // Only a pause in the first seconds, before the traffic look-up, is reported.
    if (!isTrafficCarsFind) {
        trafficVehicleObjects();
        VersionCode::instance.call("Pause", [](VersionCode& analytics) { analytics.Pause(); });
    }
}

void LevelManager::Resume() {
    // Pause shows pausePanel but does not hide settingPanel. Without this call, a run resumed from
    // the settings would find them still open at the next pause.
    backSetting();
    for (TrafficVehicle* car : traffic_Car) {
        if (car) setKinematic(&car->gameObject(), false);
    }
    // Pause leaves the player's body alone, but freezeVehicles makes it kinematic, so this also
    // releases a car that an outcome had frozen.
    setKinematic(PlayerCar, false);
    setNoAutoAd(false);
    Time::setTimeScale(1.0);
    if (MainCameraCompopnent) MainCameraCompopnent->farClipPlane = kPlayingFarClip;
    show(gamePlayCanvas, "gamePlayCanvas", true);
    show(GamePlayStaticPanel, "GamePlayStaticPanel", true);
    show(GameplayPanel, "GameplayPanel", true);
    show(PausePanel, "PausePanel", false);
    AdsManager::Instance.call("HideLargeBanner", [](AdsManager& ads) { ads.HideLargeBanner(); });
    AdsManager::Instance.call("ShowSmallBanner", [](AdsManager& ads) { ads.ShowSmallBanner(2); });
    engine().audio().setPaused(false);
    // Any controller type but 0 keeps the screen awake, and a missing key counts as 0. The value
    // is read at each resume, so a change made in the pause settings takes effect here.
    engine().device().facts().screenNeverSleeps =
        prefs().getInt(PrefKeys::CONTROLLER_TYPE_PP, 0) != 0;
}

void LevelManager::showSetting() {
    show(settingPanel, "settingPanel", true);
    show(pausePanel, "pausePanel", false);
}

// Mirror of showSetting: the two panels swap, so one of them shows at a time.
void LevelManager::backSetting() {
    show(settingPanel, "settingPanel", false);
    show(pausePanel, "pausePanel", true);
}

}  // namespace nm
