// Nitro charges of a run: spending one, earning one or five through rewarded ads, the per-frame
// rule that keeps the nitro button and the ad offer in step with the stored charges, and the
// five-charge offer 3 s into the run. The boost itself runs in DashboardDisplay.
#include <string>

#include "ads/AdsManager.h"
#include "driving/DashboardDisplay.h"
#include "driving/LevelManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/PrefStore.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "telemetry/RemoteConfigManager.h"

namespace nm {
namespace {

constexpr int kOneNitroCode = 20;
constexpr int kFiveNitrosCode = 23;
constexpr double kOfferDelay = 3.0;

void showRewarded(int code) {
    AdsManager::rewardType = code;
    AdsManager::Instance.call("ShowRewardedAd", [](AdsManager& ads) { ads.ShowRewardedAd(); });
}

}  // namespace

void LevelManager::NitroSpeedOn() {
    NosActive = true;
    prefs().setInt(PrefKeys::NITROS_PP, saturatingAdd(prefs().getInt(PrefKeys::NITROS_PP, 0), -1));
}

void LevelManager::NitroSpeedOff() {
    NosActive = false;
}

void LevelManager::NirOnReward() {
    showRewarded(kOneNitroCode);
}

void LevelManager::WatchAdFor5xNitro() {
    showRewarded(kFiveNitrosCode);
}

void LevelManager::Nitro5x() {
    prefs().setInt(PrefKeys::NITROS_PP, saturatingAdd(prefs().getInt(PrefKeys::NITROS_PP, 0), 5));
    show(Nitro5XPanel, "Nitro5XPanel", false);
    Time::setTimeScale(1.0);
}

void LevelManager::Nitro5xNO() {
    show(Nitro5XPanel, "Nitro5XPanel", false);
    Time::setTimeScale(1.0);
}

// "nitro" is written only when it changes, so the rule costs no store write in a frame.
void LevelManager::updateNitro() {
    PrefStore& store = prefs();
    const int nitros = store.getInt(PrefKeys::NITROS_PP, 0);
    const int offerAd = nitros > 0 ? 0 : 1;
    if (store.getInt(PrefKeys::NITRO_PP, 0) != offerAd || !store.hasKey(PrefKeys::NITRO_PP)) {
        store.setInt(PrefKeys::NITRO_PP, offerAd);
    }
    if (nitros > 0 && nitroInReach()) {
        if (DashboardDisplay* dashboard = dashboardDisplay; dashboard && dashboard->fillImage) {
            dashboard->fillImage->gameObject().setActive(true);
        }
        show(nitroRewardBtn, "nitroRewardBtn", false);
        if (NitrosText) NitrosText->setText(std::to_string(nitros));
    }
    // The keyboard's N presses the nitro button where a finger would.
    const bool key = engine().input().key(Key::N);
    if (key && !nitroKeyHeld_ && NosBtn && NosBtn->activeInHierarchy()) {
        if (auto* button = NosBtn->getComponent<Button>()) button->pointerDown();
    }
    nitroKeyHeld_ = key;
}

// "nitro" is first stored by the per-frame rule, after the run start read it: until then the
// charges say whether the ad offer is due, so a first run shows it too.
bool LevelManager::offersNitroForAd() const {
    const PrefStore& store = prefs();
    if (!store.hasKey(PrefKeys::NITRO_PP)) return store.getInt(PrefKeys::NITROS_PP, 0) <= 0;
    return store.getInt(PrefKeys::NITRO_PP, 0) == 1;
}

// The control tutorial keeps the nitro off the screen until its step shows the nitro button.
bool LevelManager::nitroInReach() const {
    return !NosBtn || NosBtn->activeSelf();
}

// Stopped with the rest of the run's routines when the start countdown ends, so the offer only
// comes while the countdown still runs.
Routine LevelManager::nitroOffer() {
    co_await WaitForSeconds{kOfferDelay};
    const RemoteConfigManager* config = RemoteConfigManager::instance.get();
    if (config && config->nitro == "1") {
        show(Nitro5XPanel, "Nitro5XPanel", true);
        Time::setTimeScale(0.0);
    }
}

}  // namespace nm
