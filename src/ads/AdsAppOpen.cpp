// App-open ads and app switching: loading with back-off, the ad's handlers, the launch placement,
// the return to the app with its three variants, and the allowance that keeps these ads from
// following one of the game's own full-screen ads.
#include <string>

#include "ads/AdsMainThreadGate.h"
#include "ads/AdsManager.h"
#include "ads/sdk/FullScreenAd.h"
#include "ads/sdk/SecondNetworkSdk.h"
#include "platform/Debug.h"
#include "platform/PrefStore.h"
#include "profile/PrefKeys.h"
#include "telemetry/RemoteConfigManager.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

// Longer than either wait in HandleFocusAd (0.5 or 2.0 seconds), so a return to the app that
// coincides with an ad closing finds isOpenAdAllow still false and shows nothing.
constexpr double kAllowAfterCloseSeconds = 3.0;

std::string paidLine(const AdValue& value) {
    return "App open ad paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".";
}

}  // namespace

// An ad that can still be shown is kept and no request goes out; a stale one is destroyed before
// its replacement is requested.
void AdsManager::LoadAppOpenAd() {
    if (!allowedOrRecheck("LoadAppOpenAd", &AdsManager::LoadAppOpenAd)) return;
    if (appOpenAdmob) {
        if (appOpenAdmob->canShowAd()) return;
        appOpenAdmob->destroy();
        appOpenAdmob.reset();
    }
    SecondNetworkSdk* second = secondNetworkSdk();
    if (!second) return;
    Debug::log("Loading the app open ad.");
    second->loadAppOpenAd(admob_AppOpenID,
                          onMainThread([this](const std::shared_ptr<FullScreenAd>& ad,
                                              const std::optional<AdError>& error) {
                              OnAppOpenAdLoaded(ad, error);
                          }));
}

void AdsManager::OnAppOpenAdLoaded(const std::shared_ptr<FullScreenAd>& ad,
                                   const std::optional<AdError>& error) {
    if (error || !ad) {
        // Counted before the delay is computed, so the first failure waits 2 seconds, the second
        // 4, and from the sixth on 64. A missing ad without an error counts as a failure too.
        ++retryAttempAppOpen;
        rescheduleCall("LoadAppOpenAd", backoffDelay(retryAttempAppOpen),
                       &AdsManager::LoadAppOpenAd);
        Debug::log("App open ad failed to load with error: " + (error ? error->message : ""));
        return;
    }
    retryAttempAppOpen = 0;
    // LoadAppOpenAd empties the slot before it asks, so a different ad found here came from an
    // overlapping load and has to be destroyed before its pointer is overwritten.
    if (appOpenAdmob && appOpenAdmob != ad) appOpenAdmob->destroy();
    appOpenAdmob = ad;
    RegisterEventHandlers(ad);
    Debug::log("App open ad loaded with response: " + ad->responseInfo());
}

// The SDK raises these on its own thread. The game's log is main-thread only, so even the
// log-only handlers hand their line over. The handlers hold the gate, never the ad, so an ad
// does not keep itself alive.
void AdsManager::RegisterEventHandlers(const std::shared_ptr<FullScreenAd>& ad) {
    if (!ad) return;
    ad->paid.add(onMainThread([](const AdValue& value) { Debug::log(paidLine(value)); }));
    ad->impressionRecorded.add(
        onMainThread([] { Debug::log("App open ad recorded an impression."); }));
    ad->clicked.add(onMainThread([] { Debug::log("App open ad was clicked."); }));
    ad->fullScreenContentOpened.add(
        onMainThread([] { Debug::log("App open ad full screen content opened."); }));
    ad->fullScreenContentClosed.add(onMainThread([this] { OnAppOpenAdClosed(); }));
    ad->fullScreenContentFailed.add(
        onMainThread([this](const AdError& error) { OnAppOpenAdFailedToShow(error); }));
}

void AdsManager::OnAppOpenAdClosed() {
    Debug::log("App open ad full screen content closed.");
    restartAppSwitchAllowance();
    retryAttempAppOpen = 0;
    const RemoteConfigManager* config = remoteConfig();
    if (config && config->AppSwitch == "1") {
        rescheduleCall("LoadAppOpenAd", universalAdDelay, &AdsManager::LoadAppOpenAd);
    }
}

void AdsManager::OnAppOpenAdFailedToShow(const AdError& error) {
    Debug::error("App open ad failed to open full screen content: " + error.message);
    // No ad covered the game, so the allowance comes back at once instead of after the 3 seconds
    // that follow a close. Clearing both timer flags keeps restartShownCooldowns from starting a
    // countdown for an ad that was not seen.
    isOpenAdAllow = true;
    timer = false;
    timer2 = false;
    const RemoteConfigManager* config = remoteConfig();
    if (config && config->AppSwitch == "1") {
        rescheduleCall("LoadAppOpenAd", universalAdDelay, &AdsManager::LoadAppOpenAd);
    }
}

// Both openAd modes, the app open ad and the interstitial, sit behind the same gates, including
// openAdNetwork and the level count: with levelWiseOpenAdIndex at 3, a stored count of 2 stops
// here and 3 goes on.
void AdsManager::ShowAppOpen() {
    const RemoteConfigManager* config = remoteConfig();
    if (!AdAllow() || !config || config->openAdNetwork != "1") return;
    if (prefs().getInt(PrefKeys::UNLOCKED_LEVELS_PP) < levelWiseOpenAdIndex) return;
    if (config->openAd == "1") {
        report("AppOpenCalled", &VersionCode::AppOpenCalled);
        if (appOpenAdmob && appOpenAdmob->canShowAd() && isOpenAdAllow) {
            report("AppOpenDisplayed", &VersionCode::AppOpenDisplayed);
            isOpenAdAllow = false;
            appOpenAdmob->show();
        }
    } else if (config->openAd == "2") {
        startRoutine(ShowInterstitial(7, 0));
    }
}

// Raised on an SDK thread, once per return to the app. Only the gate is touched here; the
// quitting flag and the rest are read on the main thread.
void AdsManager::OnAppStateChanged(AppState state) {
    if (state != AppState::Foreground) return;
    // The raw this is usable because post runs the action only while the gate is open and has an
    // owner, and onDestroy closes the gate first.
    MainThreadGate::post(gate_, [this, state] {
        if (isQuitting) return;
        Debug::log("App State changed to : " + std::string(appStateName(state)));
        if (isActiveAndEnabled()) startRoutine(HandleFocusAd());
    });
}

// The config and the allowance are read after the wait, so a change to either during it counts. An
// AppSwitch other than "1", "2" or "3" shows nothing.
Routine AdsManager::HandleFocusAd() {
    co_await WaitForSecondsRealtime{isLowRamDevice ? 2.0 : 0.5};
    const RemoteConfigManager* config = remoteConfig();
    if (!config || !isOpenAdAllow) co_return;
    if (config->AppSwitch == "1") {
        ShowAppOpenSwitch();
    } else if (config->AppSwitch == "2") {
        ShowInterstitial_withTimer_AtSwitch();
    } else if (config->AppSwitch == "3") {
        ShowInterstitial_AtSwitch();
    }
}

void AdsManager::ShowAppOpenSwitch() {
    const RemoteConfigManager* config = remoteConfig();
    if (!AdAllow() || !config || config->openAdNetwork != "1") return;
    report("AppOpenCalled", &VersionCode::AppOpenCalled);
    if (appOpenAdmob && appOpenAdmob->canShowAd() && isOpenAdAllow) {
        isOpenAdAllow = false;
        report("AppOpenDisplayed", &VersionCode::AppOpenDisplayed);
        appOpenAdmob->show();
    }
}

// The first report counts each request and the second those that pass the gates, so their
// difference is the number blocked. The allowance is taken away once an ad is chosen; a failed
// choice leaves it as it was.
void AdsManager::ShowInterstitial_AtSwitch() {
    report("InterRequestBig", &VersionCode::InterRequestBig);
    const RemoteConfigManager* config = remoteConfig();
    if (!AdAllow() || !config || config->interNetwork != "1") return;
    report("InterRequested", &VersionCode::InterRequested);
    const ChosenInterstitial chosen = chooseInterstitial();
    if (!chosen) {
        report("InterFailedToShow", &VersionCode::InterFailedToShow);
        return;
    }
    isOpenAdAllow = false;
    reportReady(chosen);
    showChosen(chosen);
}

// Same path as ShowInterstitial_AtSwitch, but a cooldown still running (showTime at 12, say) stops
// it after the first report.
void AdsManager::ShowInterstitial_withTimer_AtSwitch() {
    report("InterRequestBigTimer", &VersionCode::InterRequestBigTimer);
    const RemoteConfigManager* config = remoteConfig();
    if (!AdAllow() || !config || showTime > 0 || config->interNetwork != "1") return;
    report("InterRequestedTimer", &VersionCode::InterRequestedTimer);
    const ChosenInterstitial chosen = chooseInterstitial();
    if (!chosen) {
        report("InterFailedToShowTimer", &VersionCode::InterFailedToShowTimer);
        return;
    }
    isOpenAdAllow = false;
    // Marks this ad as one whose closing starts the cooldown: restartShownCooldowns looks at the
    // flag and clears it.
    timer = true;
    reportTimerReady(chosen);
    showChosen(chosen);
}

// restartAppSwitchAllowance stops the earlier run before it starts this one, so closes at 0 and 2
// seconds give the allowance back at 5, not 3.
Routine AdsManager::AllowAppswitch() {
    co_await WaitForSeconds{kAllowAfterCloseSeconds};
    isOpenAdAllow = true;
}

}  // namespace nm
