#pragma once

#include "platform/Component.h"

namespace nm {

// Clicks its button when the app loses the focus while the button can be pressed: a run's pause
// button, so that another window or a phone's notification shade coming over a run pauses it.
class PressOnFocusLoss : public Component {
  public:
    void onApplicationFocus(bool focused) override;
};

}  // namespace nm
