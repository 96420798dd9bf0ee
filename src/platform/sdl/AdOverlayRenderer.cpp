#include "platform/sdl/AdOverlayRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/sdl/GlyphCache.h"

namespace nm {
namespace {

Uint8 toByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void fillRect(SDL_Renderer* r, const UiRect& rect, Color c) {
    SDL_SetRenderDrawColor(r, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
    const SDL_FRect f{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRectF(r, &f);
}

const char* kindTitle(AdCardKind kind) {
    switch (kind) {
        case AdCardKind::Rewarded:
            return "Rewarded video";
        case AdCardKind::AppOpen:
            return "Welcome back ad";
        case AdCardKind::Interstitial:
            break;
    }
    return "Advertisement";
}

Color kindColor(AdCardKind kind) {
    switch (kind) {
        case AdCardKind::Rewarded:
            return {0.55f, 0.22f, 0.85f, 1.0f};
        case AdCardKind::AppOpen:
            return {0.10f, 0.60f, 0.55f, 1.0f};
        case AdCardKind::Interstitial:
            break;
    }
    return {0.15f, 0.45f, 0.90f, 1.0f};
}

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void AdOverlayRenderer::text(const std::string& line, float pixels, bool bold, const UiRect& box,
                             Color color) {
    int size = static_cast<int>(std::lround(pixels));
    Vec2 measured = glyphs_.measure(line, size, bold);
    // An advert's text shrinks to stay inside its box.
    const float room = box.width * 0.92f;
    if (measured.x > room && measured.x > 0.0f) {
        size = std::max(6, static_cast<int>(size * room / measured.x));
        measured = glyphs_.measure(line, size, bold);
    }
    glyphs_.draw(line, size, bold, {box.x, box.y + (box.height - measured.y) * 0.5f}, box.width,
                 TextAlign::Center, color);
}

void AdOverlayRenderer::draw(const AdOverlay& overlay, const AdOverlayLayout& layout, double now) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const float unit = layout.unit();
    for (AdBannerSlot slot : {AdBannerSlot::SmallTopRight, AdBannerSlot::MrecBottomRight}) {
        if (const AdBanner* banner = overlay.banner(slot)) {
            drawBanner(*banner, layout.banner(slot), unit);
        }
    }
    if (const AdCard* card = overlay.card()) drawCard(*card, layout, now);
}

void AdOverlayRenderer::drawBanner(const AdBanner& banner, const UiRect& rect, float unit) {
    const float border = 2.0f * unit;
    fillRect(renderer_, rect, {0.98f, 0.78f, 0.16f, 1.0f});
    const UiRect inner{rect.x + border, rect.y + border, rect.width - 2 * border,
                       rect.height - 2 * border};
    fillRect(renderer_, inner, {0.99f, 0.97f, 0.90f, 1.0f});
    const UiRect badge{inner.x, inner.y, 22.0f * unit, 14.0f * unit};
    fillRect(renderer_, badge, {0.98f, 0.78f, 0.16f, 1.0f});
    text("Ad", 10.0f * unit, true, badge, {0.2f, 0.15f, 0.05f, 1.0f});
    const float pixels = std::min(18.0f * unit, inner.height * 0.4f);
    text(banner.label, pixels, true, inner, {0.18f, 0.18f, 0.22f, 1.0f});
}

void AdOverlayRenderer::drawCard(const AdCard& card, const AdOverlayLayout& layout, double now) {
    const float unit = layout.unit();
    const UiRect screen = layout.card();
    fillRect(renderer_, screen, {0.05f, 0.06f, 0.09f, 0.97f});

    const Color accent = kindColor(card.kind);
    const float w = std::min(screen.width * 0.8f, 720.0f * unit);
    const float h = std::min(screen.height * 0.7f, 420.0f * unit);
    const UiRect panel{(screen.width - w) * 0.5f, (screen.height - h) * 0.5f, w, h};
    fillRect(renderer_, panel, accent);
    const UiRect header{panel.x, panel.y, panel.width, 56.0f * unit};
    fillRect(renderer_, header, {0.0f, 0.0f, 0.0f, 0.25f});
    text(kindTitle(card.kind), 24.0f * unit, true, header, kWhite);
    const UiRect body{panel.x, header.y + header.height, panel.width,
                      panel.height - header.height - 48.0f * unit};
    text(card.label, 36.0f * unit, true, body, kWhite);
    if (!card.network.empty()) {
        const UiRect foot{panel.x, panel.y + panel.height - 48.0f * unit, panel.width,
                          40.0f * unit};
        text("served by " + card.network, 16.0f * unit, false, foot, {1.0f, 1.0f, 1.0f, 0.8f});
    }

    if (card.endsAt > 0.0) {
        const double total = std::max(card.endsAt - card.shownAt, 1e-3);
        const double left = std::max(0.0, card.endsAt - now);
        const float played = static_cast<float>(std::clamp(1.0 - left / total, 0.0, 1.0));
        const UiRect track{0.0f, screen.height - 8.0f * unit, screen.width, 8.0f * unit};
        fillRect(renderer_, track, {1.0f, 1.0f, 1.0f, 0.15f});
        fillRect(renderer_, {track.x, track.y, track.width * played, track.height}, accent);
        if (card.kind == AdCardKind::Rewarded && left > 0.0) {
            const UiRect note{0.0f, track.y - 40.0f * unit, screen.width, 32.0f * unit};
            text("Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s",
                 18.0f * unit, false, note, kWhite);
        }
    }

    const UiRect close = layout.closeControl();
    const bool closable = now >= card.closableAt;
    fillRect(renderer_, close, {1.0f, 1.0f, 1.0f, closable ? 0.9f : 0.35f});
    const std::string mark =
        closable ? "X" : std::to_string(static_cast<int>(std::ceil(card.closableAt - now)));
    text(mark, 24.0f * unit, true, close, {0.1f, 0.1f, 0.12f, 1.0f});
}

}  // namespace nm
