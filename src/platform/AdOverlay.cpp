/*
 * Lays out and handles touches for an ad card and two banner slots drawn over the game. The layout
 * turns sizes in density-independent units into screen pixels, and the touch handler tests against
 * those same rectangles. An open card takes every touch; without one, a touch outside the banners
 * is reported as unhandled.
 */
#include "platform/AdOverlay.h"

namespace nm {
namespace {

constexpr float kCloseSize = 48.0f;
constexpr float kCloseMargin = 16.0f;

size_t slotIndex(AdBannerSlot slot) {
    return slot == AdBannerSlot::SmallTopRight ? 0 : 1;
}

}  // namespace

// One unit is a pixel at 160 dpi and two at 320 dpi; an unknown dpi of zero or less counts as 160.
AdOverlayLayout::AdOverlayLayout(Vec2 screenSize, float dpi)
    : screen_(screenSize), unit_(dpi > 0.0f ? dpi / 160.0f : 1.0f) {}

UiRect AdOverlayLayout::closeControl() const {
    const float size = kCloseSize * unit_;
    const float margin = kCloseMargin * unit_;
    // On a screen 1080 wide at 320 dpi the control is 96 wide and starts at x 952.
    return {screen_.x - margin - size, margin, size, size};
}

UiRect AdOverlayLayout::banner(AdBannerSlot slot) const {
    if (slot == AdBannerSlot::SmallTopRight) {
        const Vec2 size{320.0f * unit_, 50.0f * unit_};
        return {screen_.x - size.x, 0.0f, size.x, size.y};
    }
    const Vec2 size{300.0f * unit_, 250.0f * unit_};
    return {screen_.x - size.x, screen_.y - size.y, size.x, size.y};
}

void AdOverlay::showBanner(AdBannerSlot slot, AdBanner banner) {
    banners_[slotIndex(slot)] = std::move(banner);
}

void AdOverlay::hideBanner(AdBannerSlot slot) {
    banners_[slotIndex(slot)].reset();
}

const AdBanner* AdOverlay::banner(AdBannerSlot slot) const {
    const auto& banner = banners_[slotIndex(slot)];
    // The pointer is good only until the slot is replaced, hidden or cleared.
    return banner ? &*banner : nullptr;
}

bool AdOverlay::touch(Vec2 point, const AdOverlayLayout& layout, double now) {
    if (card_) {
        // Copies: a callback may show the next ad or clear the overlay.
        if (layout.closeControl().contains(point)) {
            // A touch that comes too early is swallowed, counting neither as a close nor as a
            // click.
            if (now < card_->closableAt) return true;
            auto onClose = card_->onClose;
            // Emptied before the callback runs, since emptying it afterwards would remove a card
            // the callback had just shown.
            card_.reset();
            if (onClose) onClose();
        } else if (auto onClick = card_->onClick) {
            onClick();
        }
        return true;
    }
    for (AdBannerSlot slot : {AdBannerSlot::SmallTopRight, AdBannerSlot::MrecBottomRight}) {
        const auto& banner = banners_[slotIndex(slot)];
        if (!banner || !layout.banner(slot).contains(point)) continue;
        if (auto onClick = banner->onClick) onClick();
        // A banner without a callback still keeps the touch from the game below.
        return true;
    }
    return false;
}

// Drops the card without calling its onClose.
void AdOverlay::clear() {
    card_.reset();
    for (auto& banner : banners_) banner.reset();
}

}  // namespace nm
