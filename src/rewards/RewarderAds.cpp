#include "rewards/RewarderAds.h"

#include <algorithm>
#include <array>
#include <string>

#include "ads/RewardGrants.h"
#include "platform/Debug.h"

namespace nm {
namespace {

// The grants a dispatcher may pay; the ad manager's other codes (the remove-ads step, the
// nitro, the wheel and calendar) are not among them.
constexpr std::array kPayableOptions{1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

}  // namespace

void RewarderAds::AdFinished() {
    if (std::find(kPayableOptions.begin(), kPayableOptions.end(), option) ==
        kPayableOptions.end()) {
        return;
    }
    if (!RewardGrants::run(option)) {
        Debug::warning("RewarderAds: no live owner pays option " + std::to_string(option));
    }
}

}  // namespace nm
