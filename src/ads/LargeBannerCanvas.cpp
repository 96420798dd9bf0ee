/*
 * Matches the scaler's reference resolution to the screen once at start, then has the background
 * follow the bottom-right MREC slot in every late update.
 */
#include "ads/LargeBannerCanvas.h"

#include "ads/BannerBackground.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/ui/CanvasScaler.h"

namespace nm {

InstanceSlot<LargeBannerCanvas> LargeBannerCanvas::instance{"LargeBannerCanvas.instance"};

void LargeBannerCanvas::awake() {
    instance.set(this);
}

void LargeBannerCanvas::start() {
    // Without a scaler the layout stays as set; the background still follows the banner.
    if (!CanvasScalar) return;
    const DeviceFacts& device = engine().device().facts();
    CanvasScalar->referenceResolution = {static_cast<float>(device.screenWidth),
                                         static_cast<float>(device.screenHeight)};
}

void LargeBannerCanvas::lateUpdate() {
    followBanner(LargeBannerBG, AdBannerSlot::MrecBottomRight);
}

}  // namespace nm
