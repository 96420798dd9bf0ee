/*
 * Chooses the placement id in use by indexing the id list with a counter. Show requests without a
 * loaded ad, show-start events and delayed retries all go through LoadFallbackInterstitalAd(), the
 * one place that changes the id. A load report sets the counter back to 0, so the next selection
 * takes the first id.
 */
#include "ads/FallbackInterstitialAds.h"

#include "platform/Debug.h"

namespace nm {

InstanceSlot<FallbackInterstitialAds> FallbackInterstitialAds::instance{
    "FallbackInterstitialAds.instance"};

// An index with no id behind it keeps the id in use.
void FallbackInterstitialAds::LoadFallbackInterstitalAd() {
    const auto& ids = FallbackInterstitial_PlacementIDs;
    // With three ids, 0 to 2 are valid; 3 or -1 logs a warning.
    if (FallbackInterstitial_IDCounter < 0 ||
        static_cast<size_t>(FallbackInterstitial_IDCounter) >= ids.size()) {
        Debug::warning("No fallback interstitial placement id at index " +
                       std::to_string(FallbackInterstitial_IDCounter));
        return;
    }
    _adUnitInterstitalId = ids[static_cast<size_t>(FallbackInterstitial_IDCounter)];
}

void FallbackInterstitialAds::ShowFallbackInterstitialAd() {
    if (isFallbackInterstitialLoaded) {
        Debug::log("Showing Ad: " + _adUnitInterstitalId);
    } else {
        LoadFallbackInterstitalAd();
    }
}

void FallbackInterstitialAds::OnFallbackAdsAdLoaded(const std::string& /*adUnitId*/) {
    // Logged before the reset, so the message names the index that loaded.
    Debug::log("Loading Ad: Successfully Index: " + std::to_string(FallbackInterstitial_IDCounter));
    FallbackInterstitial_IDCounter = 0;
    isFallbackInterstitialLoaded = true;
}

void FallbackInterstitialAds::OnFallbackAdsShowStart(const std::string& /*adUnitId*/) {
    LoadFallbackInterstitalAd();
}

void FallbackInterstitialAds::waitInterDelay() {
    Debug::log("Fallback interstitial index: " + std::to_string(FallbackInterstitial_IDCounter));
    LoadFallbackInterstitalAd();
}

}  // namespace nm
