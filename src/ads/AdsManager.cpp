#include "ads/AdsManager.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "ads/AdsMainThreadGate.h"
#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/BannerView.h"
#include "ads/sdk/FullScreenAd.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace nm {

InstanceSlot<AdsManager> AdsManager::Instance{"AdsManager.Instance"};
bool AdsManager::IsInitialize = false;
bool AdsManager::IsInitialize2 = false;
bool AdsManager::isConnectedToInternet = false;
int AdsManager::rewardType = 0;

AdsManager::AdsManager() : gate_(std::make_shared<MainThreadGate>()) {}

AdsManager::~AdsManager() {
    gate_->close();
    releaseSdkHandlers();
}

void AdsManager::awake() {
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
    gate_->close();
    releaseSdkHandlers();
}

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

double AdsManager::backoffDelay(int failures) {
    return static_cast<double>(1 << std::clamp(failures, 0, 6));
}

void AdsManager::releaseSdkHandlers() {
    auto removals = std::exchange(sdkHandlerRemovals_, {});
    for (auto& remove : removals) remove();
}

}  // namespace nm
