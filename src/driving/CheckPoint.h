#pragma once

#include "platform/Component.h"

namespace nm {

class BoxCollider;
struct ContactEvent;

// A gate on the road that adds `TimeToAdd` seconds to the run's clocks every time the player's
// car drives into it. It is never used up.
class CheckPoint : public Component {
  public:
    int TimeToAdd = 0;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void entered(const ContactEvent& contact);
    BoxCollider* trigger_ = nullptr;
    int listener_ = 0;
};

}  // namespace nm
