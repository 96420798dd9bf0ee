/*
 * Passes the current day's index to the live clock as a claim and steps it through the clock's
 * prize list; claiming does not advance the day.
 */
#include "packages/timedrewards/DailyRewardsView.h"

#include "packages/timedrewards/TimedRewardClock.h"

namespace nm {

InstanceSlot<DailyRewardsView> DailyRewardsView::instance{"DailyRewardsView.instance"};

void DailyRewardsView::awake() {
    instance.set(this);
}

void DailyRewardsView::ClaimCurrentAward() {
    TimedRewardClock::instance.call(
        "ClaimPrize", [this](TimedRewardClock& clock) { clock.ClaimPrize(currentDay); });
}

void DailyRewardsView::AdvanceDay() {
    const TimedRewardClock* clock = TimedRewardClock::instance.get();
    const int days = clock ? static_cast<int>(clock->rewards.size()) : 0;
    // With three rewards, day 2 gives 3 % 3 = 0. An empty list skips the modulo, which would
    // divide by zero.
    currentDay = days > 0 ? (currentDay + 1) % days : 0;
}

}  // namespace nm
