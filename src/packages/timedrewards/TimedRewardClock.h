#pragma once

#include <vector>

#include "packages/timedrewards/TimedReward.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/InstanceSlot.h"

namespace nm {

// The timed-rewards package's prize list and its claim event. A claimed prize is announced
// with its index; what a listener pays for it is the game's business.
class TimedRewardClock : public Component {
  public:
    static InstanceSlot<TimedRewardClock> instance;
    // Raised with the index of every prize claimed.
    static Event<int> onClaimPrize;

    std::vector<TimedReward> rewards;

    // The prize at `index` of the live clock, or null (logged) when there is none.
    static const TimedReward* GetReward(int index);
    // Announces the prize at `index`.
    void ClaimPrize(int index);

  protected:
    void awake() override;
};

}  // namespace nm
