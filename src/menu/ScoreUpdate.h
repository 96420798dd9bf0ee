#pragma once

#include "platform/Component.h"

namespace nm {

// Balance labels that other screens keep up to date themselves; both refreshes show nothing.
class ScoreUpdate : public Component {
  public:
    void CoinsText() {}
    void GoldText() {}
};

}  // namespace nm
