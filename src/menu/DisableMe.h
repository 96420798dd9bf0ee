#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// Hides `panel` `time` seconds of game time after each showing of its own object.
class DisableMe : public Component {
  public:
    static InstanceSlot<DisableMe> instance;

    GameObject* panel = nullptr;
    float time = 2.0f;

    void killMe();

  protected:
    void awake() override;
    void onEnable() override;
};

}  // namespace nm
