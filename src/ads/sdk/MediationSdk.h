#pragma once

#include <string>

#include "ads/sdk/AdError.h"
#include "ads/sdk/SdkEvent.h"

namespace nm {

// What the mediation SDK tells about an ad: who served it and what it earned.
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string format;       // "INTER" or "REWARDED"
    std::string networkName;  // the network that served the ad
    double revenue = 0.0;     // in US dollars
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

// The mediation ad SDK: interstitials and rewarded ads by unit id. Every event is raised on the
// main thread, first argument the unit id; events of all units share one event, so handlers
// filter by unit id.
class MediationSdk {
  public:
    virtual ~MediationSdk() = default;

    virtual void setHasUserConsent(bool hasConsent) = 0;
    // Raises `sdkInitialized` when done.
    virtual void initialize() = 0;
    virtual void showMediationDebugger() = 0;

    virtual void loadInterstitial(const std::string& adUnitId) = 0;
    virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void showInterstitial(const std::string& adUnitId) = 0;

    virtual void loadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool isRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void showRewardedAd(const std::string& adUnitId) = 0;

    SdkEvent<> sdkInitialized;

    SdkEvent<std::string, MediationAdInfo> interstitialLoaded;
    SdkEvent<std::string, AdError> interstitialLoadFailed;
    SdkEvent<std::string, MediationAdInfo> interstitialDisplayed;
    SdkEvent<std::string, AdError, MediationAdInfo> interstitialDisplayFailed;
    SdkEvent<std::string, MediationAdInfo> interstitialHidden;
    SdkEvent<std::string, MediationAdInfo> interstitialRevenuePaid;

    SdkEvent<std::string, MediationAdInfo> rewardedLoaded;
    SdkEvent<std::string, AdError> rewardedLoadFailed;
    SdkEvent<std::string, MediationAdInfo> rewardedDisplayed;
    // Without a handler here a rewarded ad that fails to show is never reloaded.
    SdkEvent<std::string, AdError, MediationAdInfo> rewardedDisplayFailed;
    SdkEvent<std::string, MediationAdInfo> rewardedHidden;
    SdkEvent<std::string, MediationReward, MediationAdInfo> rewardedReceivedReward;
    SdkEvent<std::string, MediationAdInfo> rewardedRevenuePaid;
};

}  // namespace nm
