/*
 * Loads interstitials into four slots, two of the mediation SDK and two of the second network, and
 * handles what happens to them afterwards. A mediation slot is a unit id with a loaded flag, a
 * request flag and a watchdog; its events arrive through listeners attached once and drive the
 * next load. A second-network slot is an ad object that carries its own handlers and is replaced
 * by each load. On both sides a closed ad restarts the app-switch allowance, starts any cooldown
 * that is due, calls ResetTime and queues the next load of its slot.
 */
#include <string>

#include "ads/AdsMainThreadGate.h"
#include "ads/AdsManager.h"
#include "ads/sdk/FullScreenAd.h"
#include "platform/Debug.h"
#include "telemetry/RemoteConfigManager.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

constexpr float kLoadWatchdogFallback = 45.0f;

// valueMicros counts millionths of the currency unit and is printed undivided: 15000 with USD
// reads "paid 15000 USD" and means 0.015 USD.
std::string paidText(const AdValue& value) {
    return "Interstitial ad paid " + std::to_string(value.valueMicros) + " " + value.currencyCode +
           ".";
}

}  // namespace

// Entry point of the first mediation slot. It can run more than once, so attaching the listeners
// is guarded by a flag, while the load at the end is attempted each time and turned away by
// LoadInterstitial_Max if it is not needed.
void AdsManager::InitializeInterstitialAds_Max() {
    if (!allowedOrRecheck("InitializeInterstitialAds_Max",
                          &AdsManager::InitializeInterstitialAds_Max))
        return;
    MediationSdk* mediation = mediationSdk();
    if (!mediation) return;
    // A second set of listeners would handle each event twice: one failed load would raise
    // retryAttempt by 2 and skip a step of the back-off.
    if (!maxInterstitialEventsRegistered) {
        // listen runs the handler directly in the SDK's event, if the gate is open, and stores its
        // removal for releaseSdkHandlers.
        listen(mediation->interstitialLoaded,
               [this](const std::string& unit, const MediationAdInfo& info) {
                   OnInterstitialLoadedEvent(unit, info);
               });
        listen(mediation->interstitialHidden,
               [this](const std::string& unit, const MediationAdInfo& info) {
                   OnInterstitialDismissedEvent(unit, info);
               });
        listen(mediation->interstitialLoadFailed,
               [this](const std::string& unit, const AdError& error) {
                   OnInterstitialFailedEvent(unit, error);
               });
        listen(mediation->interstitialRevenuePaid,
               [this](const std::string& unit, const MediationAdInfo& info) {
                   OnAdRevenuePaidEvent_1(unit, info);
               });
        listen(mediation->interstitialDisplayed,
               [this](const std::string& unit, const MediationAdInfo& info) {
                   OnInterstitialDisplayEvent(unit, info);
               });
        listen(mediation->interstitialDisplayFailed,
               [this](const std::string& unit, const AdError& error, const MediationAdInfo& info) {
                   OnInterstitialAdFailedToDisplayEvent(unit, error, info);
               });
        // Set once the whole set is attached; an early return for a missing SDK leaves it false,
        // so a later call can still attach the listeners.
        maxInterstitialEventsRegistered = true;
    }
    LoadInterstitial_Max();
}

// Has its own registration flag, so the second slot can start before, after or without the first.
// Both slots listen to the same SDK events and tell theirs apart by unit id.
void AdsManager::InitializeInterstitialAds_Max_2() {
    if (!allowedOrRecheck("InitializeInterstitialAds_Max_2",
                          &AdsManager::InitializeInterstitialAds_Max_2))
        return;
    MediationSdk* mediation = mediationSdk();
    if (!mediation) return;
    if (!maxInterstitialEventsRegistered_2) {
        listen(mediation->interstitialLoaded,
               [this](const std::string& unit, const MediationAdInfo& info) {
                   OnInterstitialLoadedEvent_2(unit, info);
               });
        listen(mediation->interstitialHidden,
               [this](const std::string& unit, const MediationAdInfo& info) {
                   OnInterstitialDismissedEvent_2(unit, info);
               });
        listen(mediation->interstitialLoadFailed,
               [this](const std::string& unit, const AdError& error) {
                   OnInterstitialFailedEvent_2(unit, error);
               });
        listen(mediation->interstitialRevenuePaid,
               [this](const std::string& unit, const MediationAdInfo& info) {
                   OnAdRevenuePaidEvent_2(unit, info);
               });
        listen(mediation->interstitialDisplayed,
               [this](const std::string& unit, const MediationAdInfo& info) {
                   OnInterstitialDisplayEvent_2(unit, info);
               });
        listen(mediation->interstitialDisplayFailed,
               [this](const std::string& unit, const AdError& error, const MediationAdInfo& info) {
                   OnInterstitialAdFailedToDisplayEvent_2(unit, error, info);
               });
        maxInterstitialEventsRegistered_2 = true;
    }
    LoadInterstitial_Max_2();
}

// Not gated by AdAllow: once started, a slot keeps reloading for the whole run; only showing
// checks again.
void AdsManager::LoadInterstitial_Max() {
    // One ad or one request per slot: nothing is asked while an ad is ready or a request is still
    // open.
    if (maxInterLoaded_1 || InterstitalRequest_Insession) return;
    MediationSdk* mediation = mediationSdk();
    if (!mediation) return;
    // The old watchdog has to go before a new request starts, or it would clear the new request's
    // flag too early.
    stopRoutine(resetRequestCoroutineInterMAX);
    report("InterRequestLoad", &VersionCode::InterRequestLoad);
    // Raised before the SDK is called, so that a result delivered during the call is not
    // overwritten by this line.
    InterstitalRequest_Insession = true;
    mediation->loadInterstitial(InterstitialAdUnitId);
    const RemoteConfigManager* config = remoteConfig();
    // The watchdog frees the slot if neither a loaded nor a failed event arrives. Without it a
    // lost answer would leave the request flag set and block later loads.
    resetRequestCoroutineInterMAX = startRoutine(ResetRequestFlag(
        GetInterstitialLoadDelay(config ? config->loadTimer : "", kLoadWatchdogFallback)));
}

// Mirrors LoadInterstitial_Max with the second slot's own flags, watchdog and loadTimer2, so a
// stuck request in one slot does not hold up the other.
void AdsManager::LoadInterstitial_Max_2() {
    if (maxInterLoaded_2 || InterstitalRequest_Insession_2) return;
    MediationSdk* mediation = mediationSdk();
    if (!mediation) return;
    stopRoutine(resetRequestCoroutineInterMAX_2);
    report("InterRequestLoad_2", &VersionCode::InterRequestLoad_2);
    InterstitalRequest_Insession_2 = true;
    mediation->loadInterstitial(InterstitialAdUnitId_2);
    const RemoteConfigManager* config = remoteConfig();
    resetRequestCoroutineInterMAX_2 = startRoutine(ResetRequestFlag_2(
        GetInterstitialLoadDelay(config ? config->loadTimer2 : "", kLoadWatchdogFallback)));
}

// Runs to its end when no event has stopped it. With a delay of 45, the request flag drops at 45
// seconds and the new load starts at 46. A timeout does not raise retryAttempt, so it does not
// lengthen the back-off.
Routine AdsManager::ResetRequestFlag(float delay) {
    co_await WaitForSecondsRealtime{delay};
    // Must be cleared before the queued load runs, because LoadInterstitial_Max returns at once
    // while it is set.
    InterstitalRequest_Insession = false;
    if (!maxInterLoaded_1) {
        report("InterRequestLoadDelay", &VersionCode::InterRequestLoadDelay);
        rescheduleCall("LoadInterstitial_Max", 1.0, &AdsManager::LoadInterstitial_Max);
    }
}

Routine AdsManager::ResetRequestFlag_2(float delay) {
    co_await WaitForSecondsRealtime{delay};
    InterstitalRequest_Insession_2 = false;
    if (!maxInterLoaded_2) {
        report("InterRequestLoadDelay_2", &VersionCode::InterRequestLoadDelay_2);
        // Waits 2 seconds where the first slot waits 1, so if both watchdogs end together the two
        // loads go out a second apart.
        rescheduleCall("LoadInterstitial_Max_2", 2.0, &AdsManager::LoadInterstitial_Max_2);
    }
}

void AdsManager::OnInterstitialLoadedEvent(const std::string& adUnitId,
                                           const MediationAdInfo& /*adInfo*/) {
    // The SDK raises this event for each of its interstitial units; another slot's ad must not
    // mark this one as ready.
    if (adUnitId != InterstitialAdUnitId) return;
    // A success ends the series of failures: the next one starts again at 2 seconds.
    retryAttempt = 0;
    maxInterLoaded_1 = true;
    InterstitalRequest_Insession = false;
    // Left running, the watchdog could fire after this ad had been shown and closed, and report a
    // delay that did not happen.
    stopAndClear(resetRequestCoroutineInterMAX);
    report("InterLoaded", &VersionCode::InterLoaded);
}

// Frees the slot and queues the next attempt. The counter is raised first, so failures in a row
// wait 2, 4, 8, 16, 32 and then 64 seconds, where the delay stays.
void AdsManager::OnInterstitialFailedEvent(const std::string& adUnitId,
                                           const AdError& /*errorInfo*/) {
    if (adUnitId != InterstitialAdUnitId) return;
    report("InterFailed", &VersionCode::InterFailed);
    maxInterLoaded_1 = false;
    InterstitalRequest_Insession = false;
    stopAndClear(resetRequestCoroutineInterMAX);
    ++retryAttempt;
    rescheduleCall("LoadInterstitial_Max", backoffDelay(retryAttempt),
                   &AdsManager::LoadInterstitial_Max);
}

// Counts the display and leaves maxInterLoaded_1 alone; the hidden and display-failed events are
// the ones here that clear it.
void AdsManager::OnInterstitialDisplayEvent(const std::string& adUnitId,
                                            const MediationAdInfo& /*adInfo*/) {
    if (adUnitId != InterstitialAdUnitId) return;
    report("InterDisplay_1", &VersionCode::InterDisplay_1);
}

void AdsManager::OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId,
                                                      const AdError& /*errorInfo*/,
                                                      const MediationAdInfo& /*adInfo*/) {
    if (adUnitId != InterstitialAdUnitId) return;
    report("InterDisplayFailed_1", &VersionCode::InterDisplayFailed_1);
    // The ad was not seen, so neither cooldown may start from it. The two flags are shared by both
    // slots and both networks.
    timer = false;
    timer2 = false;
    InterstitalRequest_Insession = false;
    maxInterLoaded_1 = false;
    stopAndClear(resetRequestCoroutineInterMAX);
    // Showing an ad takes the allowance away, and no hidden event can be counted on after a failed
    // display, so it has to be given back from here.
    restartAppSwitchAllowance();
    // Shares its counter with failed loads. The load that delivered this ad reset it to 0, so a
    // first failed display retries after 2 seconds.
    ++retryAttempt;
    rescheduleCall("LoadInterstitial_Max", backoffDelay(retryAttempt),
                   &AdsManager::LoadInterstitial_Max);
}

void AdsManager::OnInterstitialDismissedEvent(const std::string& adUnitId,
                                              const MediationAdInfo& /*adInfo*/) {
    if (adUnitId != InterstitialAdUnitId) return;
    InterstitalRequest_Insession = false;
    // Cleared before the reload is queued: LoadInterstitial_Max would take the ad just shown for
    // one still ready and return.
    maxInterLoaded_1 = false;
    stopAndClear(resetRequestCoroutineInterMAX);
    restartAppSwitchAllowance();
    restartShownCooldowns();
    ResetTime();
    // A normal close is no failure, so the next load waits universalAdDelay and leaves the
    // back-off counter as it is.
    rescheduleCall("LoadInterstitial_Max", universalAdDelay, &AdsManager::LoadInterstitial_Max);
    report("InterClosed_1", &VersionCode::InterClosed_1);
}

// Second slot's counterpart of OnInterstitialLoadedEvent. The slots stay separate only while their
// unit ids differ; with equal ids one event would change the state of both.
void AdsManager::OnInterstitialLoadedEvent_2(const std::string& adUnitId,
                                             const MediationAdInfo& /*adInfo*/) {
    if (adUnitId != InterstitialAdUnitId_2) return;
    retryAttempt_2 = 0;
    maxInterLoaded_2 = true;
    InterstitalRequest_Insession_2 = false;
    stopAndClear(resetRequestCoroutineInterMAX_2);
    report("InterLoaded_2", &VersionCode::InterLoaded_2);
}

void AdsManager::OnInterstitialFailedEvent_2(const std::string& adUnitId,
                                             const AdError& /*errorInfo*/) {
    if (adUnitId != InterstitialAdUnitId_2) return;
    report("InterFailed_2", &VersionCode::InterFailed_2);
    maxInterLoaded_2 = false;
    InterstitalRequest_Insession_2 = false;
    stopAndClear(resetRequestCoroutineInterMAX_2);
    // Counted apart from retryAttempt, so repeated failures of one unit do not slow the retries of
    // the other.
    ++retryAttempt_2;
    rescheduleCall("LoadInterstitial_Max_2", backoffDelay(retryAttempt_2),
                   &AdsManager::LoadInterstitial_Max_2);
}

void AdsManager::OnInterstitialDisplayEvent_2(const std::string& adUnitId,
                                              const MediationAdInfo& /*adInfo*/) {
    if (adUnitId != InterstitialAdUnitId_2) return;
    report("InterDisplay_2", &VersionCode::InterDisplay_2);
}

void AdsManager::OnInterstitialAdFailedToDisplayEvent_2(const std::string& adUnitId,
                                                        const AdError& /*errorInfo*/,
                                                        const MediationAdInfo& /*adInfo*/) {
    if (adUnitId != InterstitialAdUnitId_2) return;
    report("InterDisplayFailed_2", &VersionCode::InterDisplayFailed_2);
    // Clears the cooldown marks of both timers, whichever of them the failed ad was shown for.
    timer = false;
    timer2 = false;
    InterstitalRequest_Insession_2 = false;
    maxInterLoaded_2 = false;
    stopAndClear(resetRequestCoroutineInterMAX_2);
    restartAppSwitchAllowance();
    ++retryAttempt_2;
    rescheduleCall("LoadInterstitial_Max_2", backoffDelay(retryAttempt_2),
                   &AdsManager::LoadInterstitial_Max_2);
}

// Same steps as for the first slot: free the slot, stop its watchdog, restart the allowance and
// the cooldowns, then queue the reload.
void AdsManager::OnInterstitialDismissedEvent_2(const std::string& adUnitId,
                                                const MediationAdInfo& /*adInfo*/) {
    if (adUnitId != InterstitialAdUnitId_2) return;
    InterstitalRequest_Insession_2 = false;
    maxInterLoaded_2 = false;
    stopAndClear(resetRequestCoroutineInterMAX_2);
    restartAppSwitchAllowance();
    restartShownCooldowns();
    ResetTime();
    rescheduleCall("LoadInterstitial_Max_2", universalAdDelay, &AdsManager::LoadInterstitial_Max_2);
    report("InterClosed_2", &VersionCode::InterClosed_2);
}

// Starts the countdown of each timer whose flag was set when an ad was shown, provided its
// previous countdown has run out. With timer true, showTime 0 and timer2 false, only
// DecreaseAddelay starts. Clearing the flag means a later close without a timed show starts
// nothing.
void AdsManager::restartShownCooldowns() {
    if (showTime <= 0.0f && timer) {
        stopRoutine(adDelayCoroutine3);
        adDelayCoroutine3 = startRoutine(DecreaseAddelay());
        timer = false;
    }
    if (showTime2 <= 0.0f && timer2) {
        stopRoutine(adDelayCoroutine4);
        adDelayCoroutine4 = startRoutine(DecreaseAddelay2());
        timer2 = false;
    }
}

void AdsManager::loadInter_Admob() {
    loadSecondNetworkInterstitial(interstitialAdmob, admob_InterID,
                                  &AdsManager::RegisterEventHandlersInterstitilal);
}

void AdsManager::loadInter_Admob_2() {
    loadSecondNetworkInterstitial(interstitialAdmob_2, admob_InterID_2,
                                  &AdsManager::RegisterEventHandlersInterstitilal2);
}

// Shared by both second-network slots; `held` is the slot itself. The callback keeps that
// reference until the load ends, so it must name a member of this manager: a local variable would
// be gone by then.
void AdsManager::loadSecondNetworkInterstitial(std::shared_ptr<FullScreenAd>& held,
                                               const std::string& unit,
                                               AdHandlers registerHandlers) {
    if (held && held->canShowAd()) return;
    // The ad can no longer be shown. It is destroyed explicitly before the slot lets go of it.
    if (held) {
        held->destroy();
        held.reset();
    }
    SecondNetworkSdk* second = secondNetworkSdk();
    if (!second) return;
    Debug::log("Loading the interstitial ad.");
    // Called on the SDK's thread; everything it touches is handed to the main thread.
    second->loadInterstitial(
        unit, onMainThread([this, &held, registerHandlers](const std::shared_ptr<FullScreenAd>& ad,
                                                           const std::optional<AdError>& error) {
            if (error || !ad) {
                Debug::log("interstitial ad failed to load an ad with error : " +
                           (error ? error->message : std::string("no ad")));
                return;
            }
            Debug::log("Interstitial ad loaded with response : " + ad->responseInfo());
            // Two loads in flight (a show request retried meanwhile) must not leave one behind.
            if (held && held != ad) held->destroy();
            // The slot takes the ad before its handlers are attached. Handlers belong to one ad
            // object, so each newly loaded ad needs its own set.
            held = ad;
            (this->*registerHandlers)(ad);
        }));
}

// Ties the ad to the loader of its own slot, so that closing it refills this slot and not the
// other.
void AdsManager::RegisterEventHandlersInterstitilal(const std::shared_ptr<FullScreenAd>& ad) {
    registerSecondNetworkInterstitialHandlers(ad, "loadInter_Admob", &AdsManager::loadInter_Admob);
}

void AdsManager::RegisterEventHandlersInterstitilal2(const std::shared_ptr<FullScreenAd>& ad) {
    registerSecondNetworkInterstitialHandlers(ad, "loadInter_Admob_2",
                                              &AdsManager::loadInter_Admob_2);
}

// Attaches the handlers common to both slots; `loader` and `reload` say which load follows a
// close. None of the handlers captures the ad, which would otherwise keep itself alive through
// them.
void AdsManager::registerSecondNetworkInterstitialHandlers(const std::shared_ptr<FullScreenAd>& ad,
                                                           std::string_view loader, Method reload) {
    if (!ad) return;
    ad->paid.add(onMainThread([](const AdValue& value) { Debug::log(paidText(value)); }));
    ad->impressionRecorded.add(
        onMainThread([] { Debug::log("Interstitial ad recorded an impression."); }));
    ad->clicked.add(onMainThread([] { Debug::log("Interstitial ad was clicked."); }));
    ad->fullScreenContentOpened.add(
        onMainThread([] { Debug::log("Interstitial ad full screen content opened."); }));
    // The loader name is copied into a string because the ad may close long after the caller's
    // view of it has ended.
    ad->fullScreenContentClosed.add(onMainThread([this, loader = std::string(loader), reload] {
        restartShownCooldowns();
        Debug::log("Interstitial Ad full screen content closed.");
        restartAppSwitchAllowance();
        ResetTime();
        // Queued under the loader's name, so it replaces a load already waiting for this slot
        // instead of adding a second one.
        rescheduleCall(loader, 1.0, reload);
    }));
    ad->fullScreenContentFailed.add(onMainThread([this](const AdError& error) {
        Debug::log("Interstitial ad failed to open full screen content with error : " +
                   error.message);
        timer = false;
        timer2 = false;
        // Given back at once, whereas a close waits 3 seconds: no ad was on screen that a return
        // to the app could follow.
        isOpenAdAllow = true;
    }));
}

}  // namespace nm
