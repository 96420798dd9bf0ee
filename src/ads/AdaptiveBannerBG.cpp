/*
 * Scales the banner's background to BannerSize at the device's pixel density, leaving everything
 * alone when RectBG is unset.
 */
#include "ads/AdaptiveBannerBG.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"

namespace nm {

void AdaptiveBannerBG::start() {
    if (!RectBG) return;
    // One unit is one pixel at 160 dpi; at 320 dpi the factor is 2, so 50 units become 100.
    const float pixelsPerUnit = engine().device().facts().dpi / 160.0f;
    RectBG->gameObject().rect().sizeDelta = {BannerSize.x * pixelsPerUnit,
                                             BannerSize.y * pixelsPerUnit};
}

}  // namespace nm
