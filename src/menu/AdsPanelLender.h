#pragma once

#include "platform/Component.h"

namespace nm {

// Lends the ad manager this scene's wheel and daily-calendar panels while the scene lives, so
// the ad manager's wheel and calendar requests show them, and gives its own back when the
// scene goes (the ad manager outlives every scene and must never hold a dead panel).
class AdsPanelLender : public Component {
  public:
    GameObject* dailyspinpanel = nullptr;
    GameObject* dailyrewardspanel = nullptr;

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    GameObject* ownSpinPanel_ = nullptr;
    GameObject* ownRewardsPanel_ = nullptr;
    bool lent_ = false;
};

}  // namespace nm
