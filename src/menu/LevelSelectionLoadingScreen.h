#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// A companion of the level list that only takes its instance slot; its ad request is empty.
class LevelSelectionLoadingScreen : public Component {
  public:
    static InstanceSlot<LevelSelectionLoadingScreen> instance;

    void ShowLevelSelectionAd() {}

  protected:
    void awake() override { instance.set(this); }
};

}  // namespace nm
