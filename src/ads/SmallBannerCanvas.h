#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

class CanvasScaler;

// The canvas of the background drawn behind the small banner. It lays out in screen pixels, since
// the banner itself is placed in pixels by the ad network.
class SmallBannerCanvas : public Component {
  public:
    static InstanceSlot<SmallBannerCanvas> instance;

    CanvasScaler* CanvasScalar = nullptr;
    GameObject* SmallBannerBG = nullptr;

  protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;
};

}  // namespace nm
