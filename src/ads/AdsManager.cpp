/*
 * Holds the manager's life cycle and the small helpers that the ad code shares: access to the SDKs
 * and remote config, named delayed calls, back-off and reporting. awake claims the single instance
 * and connects the gate, which SDK callbacks need before they can reach the manager. onDestroy
 * closes that gate first, then removes the listeners and destroys the ads.
 */
#include "ads/AdsManager.h"

#include <algorithm>
#include <utility>

#include "ads/AdsMainThreadGate.h"
#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/BannerView.h"
#include "ads/sdk/FullScreenAd.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "profile/PrefKeys.h"
#include "telemetry/RemoteConfigManager.h"
#include "telemetry/VersionCode.h"

namespace nm {

InstanceSlot<AdsManager> AdsManager::Instance{"AdsManager.Instance"};
bool AdsManager::IsInitialize = false;
bool AdsManager::IsInitialize2 = false;
bool AdsManager::isConnectedToInternet = false;
int AdsManager::rewardType = 0;

AdsManager::AdsManager() : gate_(std::make_shared<MainThreadGate>()) {}

void AdsManager::awake() {
    // A duplicate leaves before it touches its gate, which therefore has no owner and lets no
    // callback through.
    if (Instance && !Instance.holds(this)) {
        engine().world().destroy(gameObject());
        return;
    }
    Instance.set(this);
    gameObject().setSurvivesLoads(true);
    gate_->owner = this;
    gate_->sdk = secondNetworkSdk();
}

void AdsManager::onDestroy() {
    // First, so that an event raised while listeners and ads are being removed no longer reaches
    // the manager.
    gate_->close();
    releaseSdkHandlers();
    // The live manager goes only with the engine; the ads it holds go with it.
    for (auto* view : {&smallBannerViewAdmob, &largeBannerViewAdmob}) {
        if (*view) (*view)->destroy();
        view->reset();
    }
    for (auto* ad : {&interstitialAdmob, &interstitialAdmob_2, &appOpenAdmob}) {
        if (*ad) (*ad)->destroy();
        ad->reset();
    }
}

// Null when no ad services exist, as with the other two SDK getters, so the result needs a check.
ConsentSdk* AdsManager::consentSdk() const {
    const AdNetworks* ads = engine().services().ads;
    return ads ? ads->consent : nullptr;
}

MediationSdk* AdsManager::mediationSdk() const {
    const AdNetworks* ads = engine().services().ads;
    return ads ? ads->mediation : nullptr;
}

SecondNetworkSdk* AdsManager::secondNetworkSdk() const {
    const AdNetworks* ads = engine().services().ads;
    return ads ? ads->secondNetwork : nullptr;
}

// Keeps at most one waiting call per name: a load queued for 64 seconds and then rescheduled for 2
// runs once, after 2.
void AdsManager::rescheduleCall(std::string_view name, double delay, Method method) {
    cancelInvoke(name);
    scheduleCall(name, delay, method);
}

void AdsManager::scheduleCall(std::string_view name, double delay, Method method) {
    invoke(name, delay, [this, method] { (this->*method)(); });
}

void AdsManager::setTimeScale(float scale) {
    Time::setTimeScale(scale);
}

void AdsManager::restartAppSwitchAllowance() {
    stopRoutine(appSwitchAllow);
    appSwitchAllow = startRoutine(AllowAppswitch());
}

void AdsManager::stopAndClear(RoutineHandle& handle) {
    stopRoutine(handle);
    handle = {};
}

// Powers of two in seconds: 1 failure gives 2, 3 give 8. The clamp holds the result between 1 and
// 64 and keeps the shift in range.
double AdsManager::backoffDelay(int failures) {
    return static_cast<double>(1 << std::clamp(failures, 0, 6));
}

void AdsManager::report(std::string_view step, void (VersionCode::*method)()) {
    VersionCode::instance.call(step, [method](VersionCode& catalogue) { (catalogue.*method)(); });
}

RemoteConfigManager* AdsManager::remoteConfig() const {
    return RemoteConfigManager::instance.get();
}

bool AdsManager::adsRemoved() const {
    return prefs().getInt(PrefKeys::ADSUNLOCK_PP) == 1;
}

void AdsManager::releaseSdkHandlers() {
    // The list is emptied before the removals run, so a second call finds nothing left to remove.
    auto removals = std::exchange(sdkHandlerRemovals_, {});
    for (auto& remove : removals) remove();
}

}  // namespace nm
