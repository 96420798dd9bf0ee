#pragma once

#include "platform/Component.h"
#include "platform/tween/Tween.h"

namespace nm {

// The "+N" of a time bonus: shown at full strength each time its label is switched on again,
// then fading away.
class BonusTimePopup : public Component {
  public:
    double holdSeconds = 0.8;
    double fadeSeconds = 0.7;

  protected:
    void onEnable() override;

  private:
    Tween fade_;
};

}  // namespace nm
