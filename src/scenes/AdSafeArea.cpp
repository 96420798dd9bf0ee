/*
 * Works out how much of the screen an ad box takes from one edge and insets the panel by that
 * much. The layout is computed again on enabling and in each late update, from the device's
 * current size and density. The panel is stretched first, then the portrait layout is applied, and
 * `fit` is measured and scaled last.
 */
#include "scenes/AdSafeArea.h"

#include <algorithm>

#include "platform/AdOverlay.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectLayout.h"

namespace nm {
namespace {

struct Insets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// With the anchors on the parent's corners, sizeDelta is the difference from the parent's size, so
// insets make it negative. A right inset of 316 makes the panel 316 narrower and moves its centre
// 158 to the left.
void stretch(RectTransform& rect, const Insets& in) {
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {-(in.left + in.right), -(in.top + in.bottom)};
    rect.anchoredPosition = {(in.left - in.right) * 0.5f, (in.bottom - in.top) * 0.5f};
}

}  // namespace

AdSafeArea& AdSafeArea::keepClear(GameObject& panel, Box box, GameObject* fit) {
    auto& area = panel.addComponent<AdSafeArea>();
    area.clearOf = box;
    area.fit = fit;
    return area;
}

void AdSafeArea::layOut(Vec2 screen, float dpi) {
    const AdOverlayLayout ads(screen, dpi);
    // Ad boxes are measured in pixels and the panel in canvas units, hence the divisions by this
    // scale. kGap is added after them and so is already in canvas units.
    const float scale = RectLayout::canvasScale(gameObject(), screen);
    const Vec2 canvas{screen.x / scale, screen.y / scale};
    Insets in;
    if (clearOf == Box::SmallBanner) {
        in.top = ads.banner(AdBannerSlot::SmallTopRight).height / scale + kGap;
    } else if (canvas.x >= canvas.y) {
        in.right = ads.banner(AdBannerSlot::MrecBottomRight).width / scale + kGap;
    } else {
        in.bottom = ads.banner(AdBannerSlot::MrecBottomRight).height / scale + kGap;
    }
    stretch(gameObject().rect(), in);
    portrait.apply(canvas.x < canvas.y);
    // A size of 0 would be a divisor below.
    if (!fit || fit->rect().sizeDelta.x <= 0.0f || fit->rect().sizeDelta.y <= 0.0f) return;
    // The room is the parent's, which is the screen's canvas for the panels this serves.
    const Vec2 room{canvas.x - in.left - in.right, canvas.y - in.top - in.bottom};
    const Vec2 size = fit->rect().sizeDelta;
    // One factor for both axes keeps the proportions. A `fit` of 1000 x 500 in a room of 800 x 600
    // gets min(1, 0.8, 1.2) = 0.8.
    const float shrink = std::min({1.0f, room.x / size.x, room.y / size.y});
    fit->transform().localScale = {shrink, shrink, 1.0f};
}

void AdSafeArea::onEnable() {
    layOutForDevice();
}

// Late, so a window resized during the frame is drawn laid out for its new shape.
void AdSafeArea::lateUpdate() {
    layOutForDevice();
}

void AdSafeArea::layOutForDevice() {
    const DeviceFacts& facts = engine().device().facts();
    layOut({static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight)},
           facts.dpi);
}

}  // namespace nm
