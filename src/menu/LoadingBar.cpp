/*
 * Drives the loading screen from two sides: a tween begun in start() fills the bar, while update()
 * polls the fill amount, writes the percentage and triggers the ad steps near the end. A time
 * scale of 0 holds the fill, which runs on game time, until tryAgain() finds a connection and
 * restores the scale.
 */
#include "menu/LoadingBar.h"

#include "ads/AdsManager.h"
#include "menu/FillPercent.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nm {
namespace {

constexpr double kFillSeconds = 16.0;
constexpr float kAppOpenPercent = 98.0f;
constexpr double kCheckInternetSeconds = 2.0;

void setShown(GameObject* object, const char* name, bool shown) {
    if (!object) {
        Debug::log(std::string(name) + " is NULL");
        return;
    }
    object->setActive(shown);
}

}  // namespace

InstanceSlot<LoadingBar> LoadingBar::instance{"LoadingBar.instance"};

void LoadingBar::awake() {
    instance.set(this);
}

void LoadingBar::start() {
    // Must precede check_Internet(), which may set the scale to 0; the other order would undo that
    // stop.
    Time::setTimeScale(1.0);
    check_Internet();
    if (!fillBar) {
        Debug::log("fillBar is NULL");
        return;
    }
    tweens::fillAmount(*fillBar, 1.0f, kFillSeconds).setLink(gameObject()).onComplete([this] {
        fillCompleted();
    });
}

void LoadingBar::check_Internet() {
    // `isInternet` is true while the offline panel is up, so a repeated check does nothing until
    // tryAgain() clears it.
    if (Device::current().internetReachable || isInternet) return;
    isInternet = true;
    setShown(InternetImage, "InternetImage", true);
    Time::setTimeScale(0.0);
}

void LoadingBar::fillCompleted() {
    setShown(loadingBar, "loadingBar", false);
    AdsManager::Instance.call("DecreaseAddelay", [this](AdsManager& ads) {
        startRoutine(ads.DecreaseAddelay());
        startRoutine(ads.DecreaseAddelay2());
    });
}

void LoadingBar::update() {
    if (!fillBar) return;
    if (percentText) percentText->setText(fillPercentText(fillBar->fillAmount()));
    if (fillBar->fillAmount() * 100.0f < kAppOpenPercent) return;
    nearlyFull();
}

void LoadingBar::nearlyFull() {
    // update() gets here on every frame from 98 percent on, so each flag limits its step to one
    // run. The permission is set before the ad is requested.
    if (!onceAllow) {
        onceAllow = true;
        AdsManager::Instance.call("isOpenAdAllow",
                                  [](AdsManager& ads) { ads.isOpenAdAllow = true; });
    }
    if (!isAppOpen) {
        isAppOpen = true;
        AdsManager::Instance.call("ShowAppOpen", [](AdsManager& ads) { ads.ShowAppOpen(); });
    }
}

void LoadingBar::tryAgain() {
    if (Device::current().internetReachable) {
        setShown(InternetImage, "InternetImage", false);
        isInternet = false;
        Time::setTimeScale(1.0);
        AdsManager::Instance.call("RetryAdInitialization",
                                  [](AdsManager& ads) { ads.RetryAdInitialization(); });
        return;
    }
    Time::setTimeScale(0.0);
    startRoutine(showCheckInternet());
}

Routine LoadingBar::showCheckInternet() {
    setShown(checkInternet, "checkInternet", true);
    // Waits in real time because the time scale is 0 here; a wait in game time would not end.
    co_await WaitForSecondsRealtime{kCheckInternetSeconds};
    setShown(checkInternet, "checkInternet", false);
}

}  // namespace nm
