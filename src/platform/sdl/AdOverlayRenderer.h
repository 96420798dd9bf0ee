#pragma once

#include <SDL.h>

#include "platform/AdOverlay.h"

namespace nm {

class GlyphCache;
struct SampleAdvertiser;

// Draws the ads of the overlay over everything: a full-screen card with its kind, label,
// network, a close control that counts down until it may be pressed and, for ads that end by
// themselves, a progress bar; banners as framed boxes in their corners.
class AdOverlayRenderer {
  public:
    AdOverlayRenderer(SDL_Renderer* renderer, GlyphCache& glyphs)
        : renderer_(renderer), glyphs_(glyphs) {}

    void draw(const AdOverlay& overlay, const AdOverlayLayout& layout, double now);

  private:
    void drawCard(const AdCard& card, const AdOverlayLayout& layout, double now);
    void drawBanner(const AdBanner& banner, const UiRect& rect, float unit);
    void drawStripAd(const SampleAdvertiser& ad, const UiRect& inner);
    void drawRectangleAd(const SampleAdvertiser& ad, const UiRect& inner);
    // One line centred in `box`, shrunk to fit its width.
    void text(const std::string& line, float pixels, bool bold, const UiRect& box, Color color);
    // The same, from the box's left edge.
    void leftText(const std::string& line, float pixels, bool bold, const UiRect& box, Color color);

    SDL_Renderer* renderer_;
    GlyphCache& glyphs_;
};

}  // namespace nm
