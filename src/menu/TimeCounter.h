#pragma once

#include "platform/Component.h"

namespace nm {

class Text;

// A 5-second countdown label that starts over each time it is shown.
class TimeCounter : public Component {
  public:
    float timeLeft = 0.0f;
    bool decreaseTimer = false;
    Text* timerText = nullptr;

    void StartTimer();

  protected:
    void onEnable() override { StartTimer(); }
    void update() override;
};

}  // namespace nm
