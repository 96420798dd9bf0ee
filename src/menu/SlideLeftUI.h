#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// Slides its panel home from the side (`initialValue` along x) each time it is shown.
class SlideLeftUI : public Component {
  public:
    static InstanceSlot<SlideLeftUI> instance;

    float initialValue = 0.0f;
    GameObject* rectTransform = nullptr;
    float time = 0.5f;

    void GetRectTransform();

  protected:
    void awake() override;
    void onEnable() override;
};

}  // namespace nm
