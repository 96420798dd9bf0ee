/*
 * Runs the loading scene as one timed routine: panel and banners first, the interstitial after 1.5
 * s, the gameplay scene 5.5 s later, 7 s in all. The routine doesn't wait for an ad's outcome.
 */
#include "boot/LoadingManager.h"

#include "ads/AdsManager.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "profile/PrefKeys.h"
#include "profile/Scene.h"
#include "telemetry/RemoteConfigManager.h"

namespace nm {

InstanceSlot<LoadingManager> LoadingManager::instance{"LoadingManager.instance"};

void LoadingManager::awake() {
    instance.set(this);
}

void LoadingManager::start() {
    // The waits in load run on game time, so a time scale left at 0 would hold the scene here.
    Time::setTimeScale(1.0);
    markFirstVisit();
    startRoutine(load());
}

void LoadingManager::markFirstVisit() {
    const auto key = PrefKeys::FISRT_TIME_WHEN_USER_DOWNLOAD_ENTER_GAMEPLAY_PP;
    // A missing key is first written as 0. Reading 0 leaves firstTime false and stores 1; a later
    // visit that reads 1 sets it true.
    if (!prefs().hasKey(key)) prefs().setInt(key, 0);
    if (prefs().getInt(key) != 0) {
        firstTime = true;
    } else {
        firstTime = false;
        prefs().setInt(key, 1);
    }
}

Routine LoadingManager::load() {
    if (LoadingPanelIn) {
        LoadingPanelIn->setActive(true);
    } else {
        Debug::log("LoadingPanelIn is NULL");
    }
    AdsManager::Instance.call("ShowSmallBanner", [](AdsManager& ads) { ads.ShowSmallBanner(1); });
    AdsManager::Instance.call("ShowLargeBanner", [](AdsManager& ads) { ads.ShowLargeBanner(1); });
    co_await WaitForSeconds{1.5};
    AdsManager::Instance.call("showInterstitialAd",
                              [](AdsManager& ads) { ads.showInterstitialAd(1, 4); });
    co_await WaitForSeconds{5.5};
    SceneManager::LoadScene(Scene::Gameplay);
}

void LoadingManager::showAdmobInt() {
    const auto* config = RemoteConfigManager::instance.get();
    // Without a remote config, or with another bannerAd value, the small banner is left alone.
    if (config && config->bannerAd == "2") {
        AdsManager::Instance.call("HideSmallBanner",
                                  [](AdsManager& ads) { ads.HideSmallBanner(); });
    }
    AdsManager::Instance.call("showInterstitialAd",
                              [](AdsManager& ads) { ads.showInterstitialAd(1, 4); });
    AdsManager::Instance.call("ShowLargeBanner", [](AdsManager& ads) { ads.ShowLargeBanner(1); });
}

}  // namespace nm
