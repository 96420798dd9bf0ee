#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

class CanvasScaler;

// The canvas of the background drawn behind the MREC. It lays out in screen pixels, since
// the banner itself is placed in pixels by the ad network.
class LargeBannerCanvas : public Component {
  public:
    static InstanceSlot<LargeBannerCanvas> instance;

    CanvasScaler* CanvasScalar = nullptr;
    GameObject* LargeBannerBG = nullptr;

  protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;
};

}  // namespace nm
