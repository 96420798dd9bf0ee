/*
 * Keeps the rewarded placement id in use, chosen from the id list by a counter. start(), a show
 * request without a loaded ad and the delayed retry all select through LoadRewardedFallbackAd(). A
 * load report marks the ad as loaded and returns the counter to 0, so a later selection begins at
 * the first id.
 */
#include "ads/FallbackRewardedAds.h"

#include "platform/Debug.h"

namespace nm {

InstanceSlot<FallbackRewardedAds> FallbackRewardedAds::instance{"FallbackRewardedAds.instance"};

void FallbackRewardedAds::start() {
    isFallbackRewardLoaded = false;
    LoadRewardedFallbackAd();
}

// An index with no id behind it (an empty list, say) keeps the id in use.
void FallbackRewardedAds::LoadRewardedFallbackAd() {
    Debug::log("Loading Rewarded Ad Index: " + std::to_string(FallbackRewarded_IDCounter));
    const auto& ids = FallbackRewarded_PlacementIDs;
    // For two ids only 0 and 1 pass, and an empty list rejects every index.
    if (FallbackRewarded_IDCounter < 0 ||
        static_cast<size_t>(FallbackRewarded_IDCounter) >= ids.size()) {
        Debug::warning("No fallback rewarded placement id at index " +
                       std::to_string(FallbackRewarded_IDCounter));
        return;
    }
    _adUnitRewardedId = ids[static_cast<size_t>(FallbackRewarded_IDCounter)];
}

void FallbackRewardedAds::ShowFallbackRewarded() {
    if (!isFallbackRewardLoaded) LoadRewardedFallbackAd();
}

void FallbackRewardedAds::OnFallbackAdsAdLoaded(const std::string& /*adUnitId*/) {
    // The log comes first because the next line discards the index it reports.
    Debug::log("Fallback rewarded ad loaded, index: " + std::to_string(FallbackRewarded_IDCounter));
    FallbackRewarded_IDCounter = 0;
    isFallbackRewardLoaded = true;
}

void FallbackRewardedAds::waitInterDelay() {
    Debug::log("Fallback rewarded index: " + std::to_string(FallbackRewarded_IDCounter));
    LoadRewardedFallbackAd();
}

}  // namespace nm
