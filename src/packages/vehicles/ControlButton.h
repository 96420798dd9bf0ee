#pragma once

#include "platform/Component.h"

namespace nm {

// One on-screen driving control (gas, brake, left, right). Held while the finger is down on the
// Button of the same object; game code may also hold it by setting `pressed` (the nitro holds
// the gas). Hiding the control lets go of it, since the finger's release would never arrive.
class ControlButton : public Component {
  public:
    bool pressed = false;

  protected:
    void awake() override;
    void onDisable() override;
};

}  // namespace nm
