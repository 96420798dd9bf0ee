#pragma once

#include "platform/Component.h"

namespace nm {

// Logs every prize the timed-rewards package hands out while this component is enabled.
class PrizeClaimListener : public Component {
  public:
    void OnPrizeClaimed(int index);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    int subscription_ = 0;
};

}  // namespace nm
