/*
 * On each late update the background is made to follow the small top-right banner slot. Before
 * that, start sizes the canvas scaler's reference resolution to the device's screen in pixels, and
 * does nothing when no scaler is set.
 */
#include "ads/SmallBannerCanvas.h"

#include "ads/BannerBackground.h"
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

void SmallBannerCanvas::lateUpdate() {
    followBanner(SmallBannerBG, AdBannerSlot::SmallTopRight);
}

}  // namespace nm
