#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// The interstitial placements of the fallback ad network: the ids, the one in use and whether an
// ad is loaded. It selects ids and logs; no network is attached to it.
class FallbackInterstitialAds : public Component {
  public:
    static InstanceSlot<FallbackInterstitialAds> instance;

    bool isMultipleIds = false;  // not consulted
    bool isFallbackInterstitialLoaded = false;
    std::vector<std::string> FallbackInterstitial_PlacementIDs;
    int FallbackInterstitial_IDCounter = 0;

    void LoadFallbackInterstitalAd();
    void ShowFallbackInterstitialAd();
    // The network's listener calls.
    void OnFallbackAdsAdLoaded(const std::string& adUnitId);
    void OnFallbackAdsShowStart(const std::string& adUnitId);
    void OnFallbackAdsShowClick(const std::string& /*adUnitId*/) {}
    // The retry a failed load runs after its delay.
    void waitInterDelay();

    const std::string& adUnitId() const { return _adUnitInterstitalId; }

  protected:
    void awake() override { instance.set(this); }
    void start() override { isFallbackInterstitialLoaded = false; }

  private:
    std::string _adUnitInterstitalId;
};

}  // namespace nm
