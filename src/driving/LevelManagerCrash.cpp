// Hits and their limits, the crash offer, the revive panels and the run's side of a revive.
#include "ads/AdsManager.h"
#include "driving/LevelManager.h"
#include "driving/ReviveManager.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "telemetry/RemoteConfigManager.h"

namespace nm {
namespace {

// Close to a full stop but not zero. The campaign's crash offer runs at this scale until
// releaseAfterRevive puts it back to 1.
constexpr double kCrashOfferTimeScale = 0.001;
constexpr int kRevivePrice = ReviveManager::kRevivePrice;
constexpr double kReviveFillSeconds = 5.0;
constexpr float kPlayingFarClip = 300.0f;

// Shared by the fail and game over panels, after the panel is shown. The small banner is hidden
// only when the remote config is present and its bannerAd is "2"; without a config it is left
// alone.
void afterFailPanel(int level) {
    AdsManager::Instance.call("showInterstitialAd", [level](AdsManager& ads) {
        ads.showInterstitialAd(2, level);
        ads.ShowLargeBanner(2);
    });
    const RemoteConfigManager* config = RemoteConfigManager::instance.get();
    if (config && config->bannerAd == "2")
        AdsManager::Instance.call("HideSmallBanner",
                                  [](AdsManager& ads) { ads.HideSmallBanner(); });
}

}  // namespace

// The template counted a hit: the hits left, and the outcome at the mode's limit.
void LevelManager::hitCounted(const PlayerVehicleHandler& handler) {
    const int mode = prefs().getInt(_MODE_SELECTED, 1);
    // Zero stands for no limit, so hits in any mode other than 1 and 2 change nothing here. In the
    // campaign, 7 hits show 3 left; the tenth shows 0 and then fails the level.
    const int limit = mode == 1 ? kCampaignHits : mode == 2 ? kEndlessHits : 0;
    if (limit == 0) return;
    ReviveManager::instance.call(
        "hitCount", [&](ReviveManager& revive) { revive.setHitsLeft(limit - handler.HitCount); });
    if (handler.HitCount < limit) return;
    if (mode == 1) {
        LevelFailed();
    } else {
        GameOver();
    }
}

// The interstitial is asked for only with a connection, while the revive check follows either way.
void LevelManager::crashOffer() {
    show(GameplayPanel, "GameplayPanel", false);
    if (engine().device().facts().internetReachable) {
        AdsManager::Instance.call("showInterstitialAd", [this](AdsManager& ads) {
            ads.showInterstitialAd(2, CurrentLevel);
        });
    }
    CheckForRevive(true);
}

// Mode 1 slows time, names the reason and silences the car, whether it offers a revive or goes
// straight to the fail panel. The other modes skip all that, so playAudio has no effect there;
// without enough gold they count down to the game over.
void LevelManager::CheckForRevive(bool playAudio) {
    show(GameplayPanel, "GameplayPanel", false);
    show(GamePlayStaticPanel, "GamePlayStaticPanel", false);
    // For whole numbers this means at least the price; a missing gold entry counts as 0.
    const bool canPay = prefs().getInt(_GOLD_PP, 0) > kRevivePrice - 1;
    if (prefs().getInt(_MODE_SELECTED, 1) == 1) {
        enableTemplateCanvas(false);
        if (canPay) {
            show(RevivePanel, "RevivePanel", true);
        } else {
            showFailedPanel();
        }
        Time::setTimeScale(kCrashOfferTimeScale);
        if (FailureReasonText) FailureReasonText->setText("CAR CRASHED!");
        if (playAudio && crashSound) crashSound->play();
        switchAudioSources(false);
        return;
    }
    canGAmeOver = true;
    if (canPay) {
        show(RevivePanel, "RevivePanel", true);
        return;
    }
    show(RevivePanelWithoutButtons, "RevivePanelWithoutButtons", true);
    startRoutine(reviveCountdown());
}

// Real time, so the bar fills whatever the time scale.
Routine LevelManager::reviveCountdown() {
    if (ReviveFillBarWithOutBtn) {
        ReviveFillBarWithOutBtn->setFillAmount(0.0f);
        // Runs for the same real seconds as the wait below, so the bar is full as the game over
        // panel appears.
        tweens::fillAmount(*ReviveFillBarWithOutBtn, 1.0f, kReviveFillSeconds)
            .setEase(Ease::Linear)
            .setUpdate(true);
    }
    co_await WaitForSecondsRealtime{kReviveFillSeconds};
    showGameOverPanel();
}

void LevelManager::showFailedPanel() {
    show(LevelFailPanel, "LevelFailPanel", true);
    setNoAutoAd(true);
    afterFailPanel(CurrentLevel);
}

void LevelManager::showGameOverPanel() {
    show(GameOverPanel, "GameOverPanel", true);
    afterFailPanel(CurrentLevel);
}

// Closes the revive offer on the mode's end panel. Unlike afterFailPanel it asks for no
// interstitial and hides the small banner whatever the config says.
void LevelManager::CrashPanelNoBtn() {
    show(RevivePanel, "RevivePanel", false);
    if (prefs().getInt(_MODE_SELECTED, 1) == 1) {
        show(LevelFailPanel, "LevelFailPanel", true);
    } else {
        show(GameOverPanel, "GameOverPanel", true);
    }
    AdsManager::Instance.call("ShowLargeBanner", [](AdsManager& ads) {
        ads.HideSmallBanner();
        ads.ShowLargeBanner(2);
    });
}

void LevelManager::releaseAfterRevive() {
    Time::setTimeScale(1.0);
    show(RevivePanel, "RevivePanel", false);
    show(LevelFailPanel, "LevelFailPanel", false);
    show(GameOverPanel, "GameOverPanel", false);
    show(ControlsPanel, "ControlsPanel", true);
    setFarClip(kPlayingFarClip);
    show(GameplayPanel, "GameplayPanel", true);
    show(GamePlayStaticPanel, "GamePlayStaticPanel", true);
    setPlayerKinematic(false);
    // Cleared so that a later failure in the same run isn't taken for one already handled.
    hasFailedCalled = false;
    enableTemplateCanvas(true);
}

}  // namespace nm
