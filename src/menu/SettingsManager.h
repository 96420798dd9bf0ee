#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// The steering choice, buttons (0) or tilt (1), kept in the store and shown by a highlight.
class SettingsManager : public Component {
  public:
    static InstanceSlot<SettingsManager> instance;

    GameObject* ButtonsGlow = nullptr;
    GameObject* TiltGlow = nullptr;

    void SetControls();
    void ChooseControls(int choice);

  protected:
    void awake() override;
    void start() override { SetControls(); }
};

}  // namespace nm
