// The run's own controls around the driving: the brake lights on the brake button, the click
// sound, and the control tutorial that shows the controls one at a time. Each tutorial step runs
// once, latched by its flag on the first press whether or not the tutorial runs; its waits are
// in real time.
#include "driving/CarNitro.h"
#include "driving/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tweens.h"

namespace nm {
namespace {

// The gas control slides in from beyond the screen's right edge.
constexpr float kGasSlideDistance = 420.0f;
constexpr double kGasSlideSeconds = 0.4;

}  // namespace

void LevelManager::place(GameObject& control, ControlPlace at) {
    RectTransform& rect = control.rect();
    rect.anchorMin = rect.anchorMax = at.anchor;
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = at.position;
}

void LevelManager::OnClickBrakeBtn() {
    CarNitro::instance.call("fullIntensityBrakeLight", [](CarNitro& car) {
        car.fullIntensityBrakeLight();
        if (car.backLightEffect) car.backLightEffect->setActive(true);
    });
    if (hasPresseBrake) return;
    hasPresseBrake = true;
    if (isTutorial) startRoutine(brakeStep());
}

void LevelManager::upClickBrakeBtn() {
    CarNitro::instance.call("lowIntensityBrakeLight", [](CarNitro& car) {
        car.lowIntensityBrakeLight();
        if (car.backLightEffect) car.backLightEffect->setActive(false);
    });
}

void LevelManager::OnClickLeftTurn() {
    if (hasPresseLeft) return;
    hasPresseLeft = true;
    if (isTutorial) startRoutine(leftTurnStep());
}

void LevelManager::OnClickRightTurn() {
    if (hasPresseRight) return;
    hasPresseRight = true;
    if (isTutorial) startRoutine(rightTurnStep());
}

void LevelManager::ClickSoundOn() {
    if (ButtonSound && ClickSound) ButtonSound->playOneShot(ClickSound);
}

void LevelManager::startTutorial() {
    if (!isTutorial) return;
    if (GasButton) {
        const Vec2 rest = GasButton->rect().anchoredPosition;
        GasButton->rect().anchoredPosition = {rest.x + kGasSlideDistance, rest.y};
        tweens::anchorPos(*GasButton, rest, kGasSlideSeconds).setUpdate(true);
    }
    show(GasButton, "GasButton", true);
    show(GasArrow, "GasArrow", true);
}

Routine LevelManager::leftTurnStep() {
    show(GameplayTutorialBg, "GameplayTutorialBg", false);
    co_await WaitForSecondsRealtime{0.5};
    show(LeftTurnButton, "LeftTurnButton", true);
    show(LeftTurnArrow, "LeftTurnArrow", false);
    co_await WaitForSecondsRealtime{1.0};
    show(RightTurnButton, "RightTurnButton", true);
    show(RightTurnArrow, "RightTurnArrow", true);
    show(GameplayTutorialBg, "GameplayTutorialBg", true);
}

Routine LevelManager::rightTurnStep() {
    show(GameplayTutorialBg, "GameplayTutorialBg", false);
    co_await WaitForSecondsRealtime{0.5};
    show(RightTurnButton, "RightTurnButton", true);
    show(RightTurnArrow, "RightTurnArrow", false);
    co_await WaitForSecondsRealtime{1.0};
    show(BrakeButton, "BrakeButton", true);
    show(BrakeArrow, "BrakeArrow", true);
    show(GameplayTutorialBg, "GameplayTutorialBg", true);
}

Routine LevelManager::brakeStep() {
    show(GameplayTutorialBg, "GameplayTutorialBg", false);
    co_await WaitForSecondsRealtime{0.25};
    show(BrakeButton, "BrakeButton", true);
    show(BrakeArrow, "BrakeArrow", false);
    co_await WaitForSecondsRealtime{1.0};
    show(HeadlightArrow, "HeadlightArrow", true);
    show(HeadlightButton, "HeadlightButton", false);
    show(NosBtn, "NosBtn", true);
    // Without a charge the nitro's place holds its ad offer.
    if (offersNitroForAd()) show(nitroRewardBtn, "nitroRewardBtn", true);
    show(GameplayTutorialBg, "GameplayTutorialBg", true);
}

}  // namespace nm
