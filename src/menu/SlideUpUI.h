#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// Slides its panel home from below or above (`initialValue` along y) each time it is shown.
class SlideUpUI : public Component {
  public:
    static InstanceSlot<SlideUpUI> instance;

    float initialValue = 0.0f;
    GameObject* rectTransform = nullptr;
    float time = 0.5f;

    void GetRectTransform();

  protected:
    void awake() override;
    void onEnable() override;
};

}  // namespace nm
