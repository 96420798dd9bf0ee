#pragma once

#include "platform/Component.h"

namespace nm {

// Pays one of the game's reward grants, chosen by `option` in the scene, when an ad finishes.
// The options are the grants' reward codes.
class RewarderAds : public Component {
  public:
    int option = 0;

    void AdFinished();
};

}  // namespace nm
