#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

class Text;

// The multiplier offered after a cleared level: 2, 3 or 4 times 200 coins for a rewarded ad
// (code 21, paid by the level).
class RewardIndex : public Component {
  public:
    static InstanceSlot<RewardIndex> instance;

    int RewardValue = 2;
    Text* RewardText = nullptr;

    void Index2();
    void Index3();
    void Index4();
    void updateReward();
    void skipReward2xPanel();
    void disableThis();

  protected:
    void awake() override;

  private:
    void setMultiplier(int value);
};

}  // namespace nm
