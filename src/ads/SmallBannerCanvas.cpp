#include "ads/SmallBannerCanvas.h"

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/ui/CanvasScaler.h"

namespace nm {

InstanceSlot<SmallBannerCanvas> SmallBannerCanvas::instance{"SmallBannerCanvas.instance"};

void SmallBannerCanvas::awake() {
    instance.set(this);
}

void SmallBannerCanvas::start() {
    if (!CanvasScalar) return;
    const DeviceFacts& device = engine().device().facts();
    CanvasScalar->referenceResolution = {static_cast<float>(device.screenWidth),
                                         static_cast<float>(device.screenHeight)};
}

}  // namespace nm
