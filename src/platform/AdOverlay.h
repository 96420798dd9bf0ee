#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/Math.h"
#include "platform/ui/RectLayout.h"

namespace nm {

enum class AdCardKind { Interstitial, Rewarded, AppOpen };

// A full-screen ad as the player sees it. Times are real seconds since start
// (Time::realtimeSinceStartup), so a paused game does not stop an ad's clock.
struct AdCard {
    AdCardKind kind = AdCardKind::Interstitial;
    std::string network;  // who serves it, in the card's corner
    std::string label;    // the advert's own text
    double shownAt = 0.0;
    // The close control counts down until then and takes no press before it.
    double closableAt = 0.0;
    // When the ad ends by itself (a rewarded ad has then been watched; the ad layer takes the
    // card down); 0 for never.
    double endsAt = 0.0;
    std::function<void()> onClose;
    std::function<void()> onClick;
};

enum class AdBannerSlot { SmallTopRight, MrecBottomRight };

struct AdBanner {
    std::string label;
    std::function<void()> onClick;
};

// Where ads sit on a screen of a given size in pixels and density: the card covers it, the
// close control is a square in its top-right corner, the small banner (320 x 50) sits top-right
// and the MREC (300 x 250) bottom-right, both in density-independent units (160 dpi = 1 px).
class AdOverlayLayout {
  public:
    AdOverlayLayout(Vec2 screenSize, float dpi);

    float unit() const { return unit_; }
    UiRect card() const { return {0.0f, 0.0f, screen_.x, screen_.y}; }
    UiRect closeControl() const;
    UiRect banner(AdBannerSlot slot) const;

  private:
    Vec2 screen_;
    float unit_;
};

// The ads on screen, drawn over everything else. The ad layer fills it; the renderer draws it
// and the touch input asks it first, so an ad on screen takes the touches it covers.
class AdOverlay {
  public:
    void showCard(AdCard card) { card_ = std::move(card); }
    void hideCard() { card_.reset(); }
    const AdCard* card() const { return card_ ? &*card_ : nullptr; }

    void showBanner(AdBannerSlot slot, AdBanner banner);
    void hideBanner(AdBannerSlot slot);
    const AdBanner* banner(AdBannerSlot slot) const;

    // A touch that starts at `point` (screen pixels, origin top-left): true when an ad took it.
    // A card takes every touch: the close control closes it once it may, anything else is a
    // click on the ad. A banner takes the touches inside it as clicks.
    bool touch(Vec2 point, const AdOverlayLayout& layout, double now);

    void clear();

  private:
    std::optional<AdCard> card_;
    std::array<std::optional<AdBanner>, 2> banners_;
};

}  // namespace nm
