#pragma once

#include "platform/Component.h"

namespace nm {

// Hides its own object 3 s of real time after each showing, even while the game is paused.
class OnEnableKillThis : public Component {
  protected:
    void onEnable() override;

  private:
    Routine hideLater();
};

}  // namespace nm
