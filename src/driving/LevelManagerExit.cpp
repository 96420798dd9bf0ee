// The ways out of a run: the next level, a restart, home, the skip bought with an ad, and the
// outward links of the panels.
#include <string>

#include "ads/AdsManager.h"
#include "driving/LevelManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "profile/Scene.h"
#include "telemetry/RemoteConfigManager.h"
#include "telemetry/StoreLink.h"
#include "telemetry/VersionCode.h"

namespace nm {

// The new number is in the member and in the store before the routine starts, and the routine
// hands that same number to the interstitial. After level 7 both hold 8 and the ad call gets 8.
void LevelManager::NextLevel() {
    CurrentLevel += 1;
    prefs().setInt(_CURRENT_LEVEL_PP, CurrentLevel);
    SetLevelCredentials();
    startRoutine(nextLevelRoutine());
}

// The ad manager loads the next scene once its own transition has run.
Routine LevelManager::nextLevelRoutine() {
    show(LoadingPanelIn, "LoadingPanelIn", true);
    // Both waits count real seconds, so a time scale of 0 left by a pause or an offer cannot hold
    // the routine here.
    co_await WaitForSecondsRealtime{3.0};
    AdsManager::Instance.call("showInterstitialAd",
                              [this](AdsManager& ads) { ads.showInterstitialAd(3, CurrentLevel); });
    co_await WaitForSecondsRealtime{1.0};
    AdsManager::Instance.call("ShowLargeBanner", [](AdsManager& ads) { ads.ShowLargeBanner(2); });
}

void LevelManager::Restart() {
    Time::setTimeScale(1.0);
    for (auto [object, name] : {std::pair{gamePlayCanvas, "gamePlayCanvas"},
                                {GamePlayStaticPanel, "GamePlayStaticPanel"},
                                {ControlsPanel, "ControlsPanel"},
                                {GameplayPanel, "GameplayPanel"},
                                {LevelClearPanel, "LevelClearPanel"},
                                {LevelFailPanel, "LevelFailPanel"},
                                {PausePanel, "PausePanel"},
                                {countDownPanel, "countDownPanel"}}) {
        show(object, name, false);
    }
    // The load takes 7 s of waits, and a second press in that time would start a second
    // loadSceneRoutine next to the first.
    if (restartBtn) restartBtn->interactable = false;
    startRoutine(loadSceneRoutine(Scene::Gameplay));
    VersionCode::instance.call("Restart", [](VersionCode& v) { v.Restart(); });
}

// Differs from Restart in the panels it clears, the game over and revive panels among them, and in
// the scene index. The time scale is left to loadSceneRoutine.
void LevelManager::Home() {
    for (auto [object, name] : {std::pair{gamePlayCanvas, "gamePlayCanvas"},
                                {GamePlayStaticPanel, "GamePlayStaticPanel"},
                                {ControlsPanel, "ControlsPanel"},
                                {GameplayPanel, "GameplayPanel"},
                                {PausePanel, "PausePanel"},
                                {LevelFailPanel, "LevelFailPanel"},
                                {GameOverPanel, "GameOverPanel"},
                                {LevelClearPanel, "LevelClearPanel"},
                                {RevivePanel, "RevivePanel"},
                                {RevivePanelWithoutButtons, "RevivePanelWithoutButtons"}}) {
        show(object, name, false);
    }
    startRoutine(loadSceneRoutine(Scene::MainMenu));
    VersionCode::instance.call("Home", [](VersionCode& v) { v.Home(); });
}

Routine LevelManager::loadSceneRoutine(int index) {
    // The waits below count scaled seconds. Coming from a pause at scale 0, the first one would
    // never end without this reset.
    Time::setTimeScale(1.0);
    // A paused run left the sound paused; the menu must not start silent.
    engine().audio().setPaused(false);
    show(LoadingPanelIn, "LoadingPanelIn", true);
    const RemoteConfigManager* config = RemoteConfigManager::instance.get();
    // A config that is not there takes the else branch, so both banners show unless the remote
    // value is exactly "2".
    if (config && config->bannerAd == "2") {
        AdsManager::Instance.call("HideSmallBanner",
                                  [](AdsManager& ads) { ads.HideSmallBanner(); });
    } else {
        AdsManager::Instance.call("ShowLargeBanner", [](AdsManager& ads) {
            ads.ShowLargeBanner(2);
            ads.ShowSmallBanner(2);
        });
    }
    co_await WaitForSeconds{3.0};
    AdsManager::Instance.call("showInterstitialAd",
                              [](AdsManager& ads) { ads.showInterstitialAd(4, 0); });
    // Gives the interstitial 4 s before the scene is replaced, which makes 7 s from the loading
    // panel to the load.
    co_await WaitForSeconds{4.0};
    SceneManager::LoadScene(index);
}

void LevelManager::_SkipLevel() {
    // Tested before the level number moves on.
    UnlockNextLevel();
    // With level 5 current and 5 stored as unlocked, the call above has stored 6 and this line
    // moves the run to 6. Raised first, the number would be 6 against a stored 5, and nothing
    // would be unlocked.
    CurrentLevel += 1;
    Time::setTimeScale(1.0);
    SetLevelCredentials();
    prefs().setInt(_CURRENT_LEVEL_PP, CurrentLevel);
    startRoutine(skipLevelRoutine());
}

// Unlike nextLevelRoutine, this one loads the scene itself, after 7 s of real time, and asks for
// no interstitial.
Routine LevelManager::skipLevelRoutine() {
    show(LoadingPanelIn, "LoadingPanelIn", true);
    co_await WaitForSecondsRealtime{1.0};
    show(LoadingPanelIn, "LoadingPanelIn", true);
    AdsManager::Instance.call("ShowLargeBanner", [](AdsManager& ads) {
        ads.HideSmallBanner();
        ads.ShowLargeBanner(2);
    });
    co_await WaitForSecondsRealtime{6.0};
    // Taken down before the load, so the banner that filled the wait is not carried into the new
    // run.
    AdsManager::Instance.call("HideLargeBanner", [](AdsManager& ads) { ads.HideLargeBanner(); });
    SceneManager::LoadScene(Scene::Gameplay);
}

void LevelManager::btn_RateUsLink() {
    VersionCode::instance.call("rateUs", [](VersionCode& v) { v.rateUs(); });
    // The store page is built from the running app's own identifier, so a build under another
    // identifier opens its own page.
    engine().device().openURL(appDetailsLink(engine().device().facts().appIdentifier));
}

void LevelManager::crossPromo(const std::string& link) {
    engine().device().openURL(link);
}

}  // namespace nm
