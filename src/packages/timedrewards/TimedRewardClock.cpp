/*
 * Holds the prize list and passes each claimed index on to the event's listeners.
 */
#include "packages/timedrewards/TimedRewardClock.h"

#include <string>

#include "platform/Debug.h"

namespace nm {

InstanceSlot<TimedRewardClock> TimedRewardClock::instance{"TimedRewardClock.instance"};
Event<int> TimedRewardClock::onClaimPrize;

void TimedRewardClock::awake() {
    instance.set(this);
}

const TimedReward* TimedRewardClock::GetReward(int index) {
    const TimedRewardClock* clock = instance.get();
    if (!clock || index < 0 || static_cast<size_t>(index) >= clock->rewards.size()) {
        Debug::warning("TimedRewardClock has no reward " + std::to_string(index));
        return nullptr;
    }
    // Points into the live list, so it must not be kept once that list changes or its clock is
    // gone.
    return &clock->rewards[static_cast<size_t>(index)];
}

void TimedRewardClock::ClaimPrize(int index) {
    // The index goes out as given; the range check is in GetReward.
    onClaimPrize.emit(index);
}

}  // namespace nm
