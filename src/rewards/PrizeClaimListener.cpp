/*
 * Subscribes to the timed-rewards clock while enabled and writes the unit and amount of each
 * claimed prize to the log.
 */
#include "rewards/PrizeClaimListener.h"

#include <string>

#include "packages/timedrewards/TimedRewardClock.h"
#include "platform/Debug.h"

namespace nm {

void PrizeClaimListener::onEnable() {
    subscription_ =
        TimedRewardClock::onClaimPrize.subscribe([this](int index) { OnPrizeClaimed(index); });
}

void PrizeClaimListener::onDisable() {
    // The handler captures `this`, so it must be removed here before the component can go away.
    TimedRewardClock::onClaimPrize.unsubscribe(subscription_);
    subscription_ = 0;
}

// Pays nothing: the package's prizes are only reported.
void PrizeClaimListener::OnPrizeClaimed(int index) {
    // An index without a reward gives null and is passed over silently.
    if (const TimedReward* reward = TimedRewardClock::GetReward(index)) {
        Debug::log(reward->unit + " " + std::to_string(reward->amount));
    }
}

}  // namespace nm
