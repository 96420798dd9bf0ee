#pragma once

#include "ads/AdsManager.h"

namespace nm {

// A rewarded offer of the reward screens: the reward code first, then the ad manager's request,
// which runs the code's grant when an ad is shown.
inline void askForRewardedAd(int code) {
    AdsManager::rewardType = code;
    AdsManager::Instance.call("ShowRewardedAd", [](AdsManager& ads) { ads.ShowRewardedAd(); });
}

}  // namespace nm
