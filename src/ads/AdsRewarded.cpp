// Rewarded ads: the request with the grant before the show, the rewarded interstitial, loading
// with back-off and watchdog, the handlers, the reward dispatch, the double-reward panel and the
// ad manager's own remove-ads progress.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "ads/AdsMainThreadGate.h"
#include "ads/AdsManager.h"
#include "ads/RewardGrants.h"
#include "ads/sdk/MediationSdk.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/PrefStore.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "telemetry/RemoteConfigManager.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

// Pays rewards in exchange for ads and keeps a rewarded ad loaded. A caller stores a code in the
// shared rewardType and asks for an ad; the request uses a ready rewarded ad or falls back to an
// interstitial, and runs the grant just before the show. The grant is either handled here or
// passed by code to the screen that registered it. Loading runs as a loop in which each close,
// failure or timeout schedules the next load, with one flag keeping requests from overlapping.
constexpr double kNoAdSeconds = 1.5;
constexpr double kWatchdogReload = 2.0;
constexpr int kAdsToRemoveAds = 10;

// A reward code, the instance slot of the screen that owns its grant and the grant routine.
struct RewardGrant {
    int code;
    // The owner and routine names serve only the warning in userEarnedReward; the grant itself is
    // found by its code.
    std::string_view owner;
    std::string_view routine;
};

// Every code whose owner is a screen of another scene; the owner registers the grant with
// RewardGrants while it lives. The ad manager's own code (22) is granted in place.
constexpr std::array kScreenGrants{
    RewardGrant{1, "MainManager.instance", "_GiveCoinsOnAd"},
    RewardGrant{2, "LevelManager.instance", "_DoubleReward"},
    RewardGrant{3, "StoreRewardedController.instance", "_Gold1"},
    RewardGrant{5, "StoreRewardedController.instance", "_RemoveAdsFor10Reward"},
    RewardGrant{6, "StoreRewardedController.instance", "_UnlockAllLevels"},
    RewardGrant{7, "StoreRewardedController.instance", "_UnlockAllCars"},
    RewardGrant{8, "StoreRewardedController.instance", "_UnlockAllGame"},
    RewardGrant{9, "LevelManager.instance", "_SkipLevel"},
    RewardGrant{10, "LevelManager.instance", "_DoubleReward"},
    RewardGrant{11, "StoreRewardedController.instance", "_Gold2"},
    RewardGrant{12, "StoreRewardedController.instance", "_Gold3"},
    RewardGrant{13, "StoreRewardedController.instance", "_Gold4"},
    RewardGrant{14, "StoreRewardedController.instance", "_Gold5"},
    RewardGrant{15, "StoreRewardedController.instance", "_Gold6"},
    RewardGrant{16, "LevelSelectionManager.instance", "SkipSelectedLevel"},
    RewardGrant{17, "GarageManager.instance", "_Car2Unlock"},
    RewardGrant{18, "GarageManager.instance", "_Car3Unlock"},
    RewardGrant{19, "GarageManager.instance", "_Car4Unlock"},
    RewardGrant{20, "DashboardDisplay.instance", "giveNitrOnAd"},
    RewardGrant{21, "LevelManager.instance", "rewardOn2xValue"},
    RewardGrant{23, "LevelManager.instance", "Nitro5x"},
    RewardGrant{24, "LevelManager.instance", "_GiveCarReward"},
    RewardGrant{25, "FortuneWheelManager.instance", "SpinWheel"},
    RewardGrant{26, "FortuneWheelManager.instance", "Doubled"},
    RewardGrant{31, "DailyRewardsScript.instance", "OnAdWatchedSuccess"},
    RewardGrant{32, "DailyRewardsScript.instance", "AfterDoubledTheClaimedReward"},
    RewardGrant{33, "DailyRewardsScript.instance", "AfterDoubledTheRewardedADAmount"},
};

constexpr int kOwnRemoveAdsCode = 22;
// Matches the _Gold6 entry in the table above, so the two must change together.
constexpr int kGold6Code = 15;

}  // namespace

// Set rewardType first, because the grant runs inside this call. Every path that shows no ad also
// pays nothing.
void AdsManager::ShowRewardedAd() {
    const RemoteConfigManager* config = remoteConfig();
    // One initialised network is enough, since the interstitial fallback can also be served by the
    // second network.
    if ((!IsInitialize2 && !IsInitialize) || !isConnectedToInternet || !config) {
        startRoutine(NoAd());
        return;
    }
    // State "0" tries the rewarded ad first and reaches the interstitial only if none is ready.
    // Any other state goes straight to the interstitial.
    if (config->rewardedState == "0") {
        report("RewardedCalled", &VersionCode::RewardedCalled);
        if (config->rewardNetwork != "1") return;
        MediationSdk* mediation = mediationSdk();
        if (mediation && mediation->isRewardedAdReady(RewardedAdUnitId)) {
            report("RewardedDisplayed", &VersionCode::RewardedDisplayed);
            // Releases the request flag, which would otherwise make LoadRewardedAd_Max return
            // before loading the next ad.
            IsReward_InSession = false;
            isOpenAdAllow = false;
            // The reward is paid before the ad starts, whether or not it is watched to the end.
            userEarnedReward();
            mediation->showRewardedAd(RewardedAdUnitId);
            return;
        }
    }
    ShowInterstitial_Rewarded();
}

// The player asked for this ad, so neither cool-down is consulted and no notice is shown. It draws
// from the same four interstitials as the placement code, and an ad used here is no longer
// available there.
void AdsManager::ShowInterstitial_Rewarded() {
    report("InterRequestBig", &VersionCode::InterRequestBig);
    if (!isConnectedToInternet) {
        startRoutine(NoAd());
        return;
    }
    const RemoteConfigManager* config = remoteConfig();
    if (!config || config->interNetwork != "1") return;
    report("InterRequested", &VersionCode::InterRequested);
    const ChosenInterstitial chosen = chooseInterstitial();
    // Leaving before userEarnedReward keeps the rule that no ad means no reward.
    if (!chosen) {
        report("InterFailedToShow", &VersionCode::InterFailedToShow);
        return;
    }
    isOpenAdAllow = false;
    reportReady(chosen);
    userEarnedReward();
    showChosen(chosen);
}

// Real time is used so that the message also disappears while the game is paused. Without a
// message object the routine only waits.
Routine AdsManager::NoAd() {
    if (adnotAvailible) adnotAvailible->setActive(true);
    co_await WaitForSecondsRealtime{kNoAdSeconds};
    if (adnotAvailible) adnotAvailible->setActive(false);
}

void AdsManager::RequestRewardedAds_Max() {
    // Nothing is registered or loaded before the mediation SDK has reported its initialisation, so
    // this has to be called again after that.
    if (!IsInitialize2) return;
    MediationSdk* mediation = mediationSdk();
    if (!mediation) return;
    // Handlers are added once. A repeated call would otherwise register them twice and count each
    // failure and each paid event double.
    if (!maxRewardedEventsRegistered) {
        // The displayed and reward-received events need nothing; a display failure is handled
        // so that the rewarded ad is loaded again.
        listen(mediation->rewardedLoaded,
               [this](const std::string& unit, const MediationAdInfo& info) {
                   OnRewardedAdLoadedEvent(unit, info);
               });
        listen(mediation->rewardedHidden,
               [this](const std::string& unit, const MediationAdInfo& info) {
                   OnRewardedAdDismissedEvent(unit, info);
               });
        listen(mediation->rewardedRevenuePaid,
               [this](const std::string& unit, const MediationAdInfo& info) {
                   OnAdRevenuePaidEvent(unit, info);
               });
        listen(mediation->rewardedLoadFailed,
               [this](const std::string& unit, const AdError& error) {
                   OnRewardedAdFailedEvent(unit, error);
               });
        listen(mediation->rewardedDisplayFailed,
               [this](const std::string& unit, const AdError& error, const MediationAdInfo& info) {
                   OnRewardedAdFailedToDisplayEvent(unit, error, info);
               });
        maxRewardedEventsRegistered = true;
    }
    LoadRewardedAd_Max();
}

void AdsManager::LoadRewardedAd_Max() {
    // A request in flight blocks another one. Code that wants a new load must clear
    // IsReward_InSession first, as the handlers and the watchdog do.
    if (!IsInitialize2 || IsReward_InSession) return;
    // Offline, the load waits for the connection: nothing else would ever ask for the rewarded
    // ad again this run.
    CheckInternet();
    if (!isConnectedToInternet) {
        rescheduleCall("LoadRewardedAd_Max", kOfflineRecheckSeconds,
                       &AdsManager::LoadRewardedAd_Max);
        return;
    }
    MediationSdk* mediation = mediationSdk();
    if (!mediation || mediation->isRewardedAdReady(RewardedAdUnitId)) return;
    // A watchdog left from an earlier request would clear the flag in the middle of this one and
    // allow a second load beside it.
    stopAndClear(resetRequestCoroutineRWMAX);
    // Set before the load call so that a result reported during the call isn't overwritten.
    IsReward_InSession = true;
    mediation->loadRewardedAd(RewardedAdUnitId);
    const RemoteConfigManager* config = remoteConfig();
    const float delay =
        GetInterstitialLoadDelay(config ? config->loadTimer3 : std::string(), 60.0f);
    // Guards against an SDK that never answers; a loaded, failed or closed event stops it.
    resetRequestCoroutineRWMAX = startRoutine(ResetRequestFlagRewarded(delay));
}

// Without this watchdog one unanswered request would leave the flag set and block later loads.
// With a delay of 60, the next attempt comes about 62 seconds after the request. If an ad is ready
// after all, only the flag is cleared.
Routine AdsManager::ResetRequestFlagRewarded(float delay) {
    co_await WaitForSecondsRealtime{delay};
    IsReward_InSession = false;
    MediationSdk* mediation = mediationSdk();
    if (!mediation || !mediation->isRewardedAdReady(RewardedAdUnitId)) {
        rescheduleCall("LoadRewardedAd_Max", kWatchdogReload, &AdsManager::LoadRewardedAd_Max);
    }
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string& /*adUnitId*/,
                                         const MediationAdInfo& /*adInfo*/) {
    // A success ends the run of failures, so the next failure starts again at the shortest delay.
    retryAttemptRW = 0;
    IsReward_InSession = false;
    stopAndClear(resetRequestCoroutineRWMAX);
}

void AdsManager::OnRewardedAdFailedEvent(const std::string& /*adUnitId*/,
                                         const AdError& /*errorInfo*/) {
    IsReward_InSession = false;
    stopAndClear(resetRequestCoroutineRWMAX);
    // Counted before the delay is computed: the first failure waits 2 seconds, the second 4, the
    // third 8, up to 64.
    ++retryAttemptRW;
    rescheduleCall("LoadRewardedAd_Max", backoffDelay(retryAttemptRW),
                   &AdsManager::LoadRewardedAd_Max);
}

// Without this the ad would be gone and no close would ever come to load the next one.
void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string& /*adUnitId*/,
                                                  const AdError& /*errorInfo*/,
                                                  const MediationAdInfo& /*adInfo*/) {
    IsReward_InSession = false;
    stopAndClear(resetRequestCoroutineRWMAX);
    // The show cleared isOpenAdAllow, and with no close to follow, the allowance has to be
    // restarted here.
    restartAppSwitchAllowance();
    // Display failures share the counter with load failures, so an ad that loads but can't be
    // shown also backs off. A successful load in between resets it.
    ++retryAttemptRW;
    rescheduleCall("LoadRewardedAd_Max", backoffDelay(retryAttemptRW),
                   &AdsManager::LoadRewardedAd_Max);
}

void AdsManager::OnRewardedAdDismissedEvent(const std::string& /*adUnitId*/,
                                            const MediationAdInfo& /*adInfo*/) {
    // A closed rewarded ad also restarts both interstitial cool-downs, if the configuration
    // enables that, so an interstitial doesn't follow straight after it.
    ResetTime();
    restartAppSwitchAllowance();
    IsReward_InSession = false;
    stopAndClear(resetRequestCoroutineRWMAX);
    // A close isn't a failure, so it uses the fixed delay and leaves the back-off counter alone.
    rescheduleCall("LoadRewardedAd_Max", universalAdDelay, &AdsManager::LoadRewardedAd_Max);
}

void AdsManager::userEarnedReward() {
    // The code is copied first because rewardType is shared: a grant that starts another request
    // may change it, and the event must still report the code that was paid.
    const int code = rewardType;
    if (code == kOwnRemoveAdsCode) {
        _RemoveAdsFor10Reward();
        rewardPaid.emit(code);
        return;
    }
    const auto* grant = std::find_if(kScreenGrants.begin(), kScreenGrants.end(),
                                     [code](const RewardGrant& g) { return g.code == code; });
    // A code missing from the table, such as 4, pays nothing and raises no event.
    if (grant == kScreenGrants.end()) return;
    // The event follows only a grant that ran. If the owning screen has none registered, the
    // reward is skipped with a warning.
    if (RewardGrants::run(code)) {
        rewardPaid.emit(code);
        return;
    }
    Debug::warning(std::string(grant->owner) + " is empty: " + std::string(grant->routine) +
                   " skipped");
}

void AdsManager::show2xPanel(int /*lvlNo*/) {
    const RemoteConfigManager* config = remoteConfig();
    // Only "1" shows the panel; any other value, or no configuration, hides it. Show2xPanel
    // differs in leaving the panel untouched in those other cases.
    if (Reward2xPanel) Reward2xPanel->setActive(config && config->Rwd2xPanel == "1");
}

void AdsManager::Show2xPanel() {
    const RemoteConfigManager* config = remoteConfig();
    if (!config || !Reward2xPanel) return;
    if (config->Rwd2xPanel == "0") {
        Reward2xPanel->setActive(false);
    } else if (config->Rwd2xPanel == "1") {
        Reward2xPanel->setActive(true);
    }
}

void AdsManager::Get2xPanelReward() {
    rewardType = kGold6Code;
    // rewardType is static, so the code set above reaches whichever manager is live in Instance.
    Instance.call("ShowRewardedAd", [](AdsManager& ads) { ads.ShowRewardedAd(); });
}

void AdsManager::RemoveAdsFor10Reward() {
    rewardType = kOwnRemoveAdsCode;
    ShowRewardedAd();
}

// Runs as the grant for code 22, once per ad. With 9 stored, the count becomes 10, the label reads
// 10/10, the unlock is written and banners and offer panels are hidden.
void AdsManager::_RemoveAdsFor10Reward() {
    // A missing entry counts as 0, and the saturating addition keeps a huge stored count from
    // wrapping to a negative one.
    const int watched = saturatingAdd(prefs().getInt(PrefKeys::REMOVEAD_PP, 0), 1);
    if (removeAdText) {
        removeAdText->setText(std::to_string(watched) + "/" + std::to_string(kAdsToRemoveAds));
    }
    Debug::log("timesWatched is: " + std::to_string(watched));
    // The count keeps rising past ten, so later grants pass this test too and repeat the unlock
    // without further effect.
    if (watched >= kAdsToRemoveAds) {
        prefs().setInt(PrefKeys::ADSUNLOCK_PP, 1);
        HideSmallBanner();
        HideLargeBanner();
        if (removeAdPanel_GamePlay) removeAdPanel_GamePlay->setActive(false);
        if (removeAdPanel_MainMenu) removeAdPanel_MainMenu->setActive(false);
    }
    prefs().setInt(PrefKeys::REMOVEAD_PP, watched);
}

}  // namespace nm
