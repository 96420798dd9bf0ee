#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// Slides its panel home from above or below (`initialValue` along y; its sign picks the side) each
// time it is shown.
class SlideDownUI : public Component {
  public:
    static InstanceSlot<SlideDownUI> instance;

    float initialValue = 0.0f;
    GameObject* rectTransform = nullptr;
    float time = 0.5f;

    void GetRectTransform();

  protected:
    void awake() override;
    void onEnable() override;
};

}  // namespace nm
