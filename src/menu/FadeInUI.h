#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

class Image;

// Fades its image in from clear each time its object is shown.
class FadeInUI : public Component {
  public:
    static InstanceSlot<FadeInUI> instance;

    Image* img = nullptr;

    void GetRectTransform();

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace nm
