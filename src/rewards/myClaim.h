#pragma once

#include "platform/Component.h"

namespace nm {

class Button;

// Wires two buttons to the timed-rewards package's daily view: claim, and advance the day.
class myClaim : public Component {
  public:
    Button* claimbtn = nullptr;
    Button* AdvanceDay = nullptr;

  protected:
    void start() override;
};

}  // namespace nm
