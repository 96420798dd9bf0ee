#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

class RewarderAds;

// The rewarded placements of the fallback ad network: the ids, the one in use and whether an ad
// is loaded. It selects ids and logs; no network is attached to it.
class FallbackRewardedAds : public Component {
  public:
    static InstanceSlot<FallbackRewardedAds> instance;

    bool isMultipleIds = false;  // not consulted
    // The timed-rewards dispatcher this holder would notify (editor reference).
    nm::RewarderAds* RewarderAds = nullptr;
    bool isFallbackRewardLoaded = false;
    std::vector<std::string> FallbackRewarded_PlacementIDs;
    int FallbackRewarded_IDCounter = 0;

    void LoadRewardedFallbackAd();
    void ShowFallbackRewarded();
    // The network's listener calls.
    void OnFallbackAdsAdLoaded(const std::string& adUnitId);
    void OnFallbackAdsShowStart(const std::string& /*placementId*/) {}
    void OnFallbackAdsShowClick(const std::string& /*placementId*/) {}
    // The retry a failed load runs after its delay.
    void waitInterDelay();

    const std::string& adUnitId() const { return _adUnitRewardedId; }

  protected:
    void awake() override { instance.set(this); }
    void start() override;

  private:
    std::string _adUnitRewardedId;
};

}  // namespace nm
