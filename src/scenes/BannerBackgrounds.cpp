/*
 * Builds two canvases, each with a scaler, a banner component and one dim image pinned to a screen
 * corner. background() makes the image and tells its AdaptiveBannerBG the banner's size and which
 * image to work on. The canvas component then receives the scaler and the image's object.
 */
#include "scenes/BannerBackgrounds.h"

#include "ads/AdaptiveBannerBG.h"
#include "ads/LargeBannerCanvas.h"
#include "ads/SmallBannerCanvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

// The corner's background, anchored and pivoted in that corner.
Image& background(UiBuilder& ui, GameObject& canvas, const char* name, Vec2 corner,
                  Vec2 bannerSize) {
    GameObject& object = ui.panel(canvas, name, true, UiBuilder::kDim);
    RectTransform& rect = object.rect();
    // A pivot in the same corner as the anchors makes the image grow inwards when it is resized:
    // for {1, 0}, to the left and upwards.
    rect.anchorMin = corner;
    rect.anchorMax = corner;
    rect.pivot = corner;
    auto& image = *object.getComponent<Image>();
    // The backdrop must not take clicks meant for what lies under it.
    image.raycastTarget = false;
    auto& sizer = object.addComponent<AdaptiveBannerBG>();
    sizer.BannerSize = bannerSize;
    sizer.RectBG = &image;
    return image;
}

}  // namespace

void buildBannerBackgrounds(UiBuilder& ui) {
    GameObject& small = ui.canvas("SmallBannerCanvas");
    auto& smallCanvas = small.addComponent<SmallBannerCanvas>();
    smallCanvas.CanvasScalar = &small.addComponent<CanvasScaler>();
    smallCanvas.SmallBannerBG =
        &background(ui, small, "SmallBannerBG", {1.0f, 1.0f}, {320.0f, 50.0f}).gameObject();

    GameObject& large = ui.canvas("LargeBannerCanvas");
    auto& largeCanvas = large.addComponent<LargeBannerCanvas>();
    largeCanvas.CanvasScalar = &large.addComponent<CanvasScaler>();
    largeCanvas.LargeBannerBG =
        &background(ui, large, "LargeBannerBG", {1.0f, 0.0f}, {300.0f, 250.0f}).gameObject();
}

}  // namespace nm
