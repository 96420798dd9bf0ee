#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// The timed-rewards package's daily view: the day whose prize is on offer, claimed through the
// clock's claim event, and a step to the next day (after the last, the first again).
class DailyRewardsView : public Component {
  public:
    static InstanceSlot<DailyRewardsView> instance;

    int currentDay = 0;

    void ClaimCurrentAward();
    void AdvanceDay();

  protected:
    void awake() override;
};

}  // namespace nm
