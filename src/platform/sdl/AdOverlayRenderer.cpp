/*
 * Paints simulated adverts with SDL fills and cached glyphs: either one full-screen card or the
 * banners that are up. The overlay says what is showing, the layout says where, and a hash of the
 * advert's label picks a sample advertiser to fill it. Sizes follow from the layout's unit or from
 * the rectangle being filled, so adverts scale with the window. Drawing relies on blending being
 * on: draw turns it on first, and code that switches it off for an opaque fill turns it back on
 * afterwards.
 */
#include "platform/sdl/AdOverlayRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/sdl/GlyphCache.h"

namespace nm {

// Made-up advertisers, so a simulated ad looks like one a player would meet.
struct SampleAdvertiser {
    // Its first letter doubles as the logo.
    const char* name;
    const char* pitch;
    const char* action;
    // Fills the logo, and the button on banners; on the card the button is white and its caption
    // takes this colour.
    Color colour;
};

namespace {

// Clamping comes first because a value above 1 would wrap around in a byte: 1.2 would become 306
// and end up as 50. Rounding takes 0.5 to 128.
Uint8 toByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The colour's alpha counts only while the renderer's blend mode is on.
void fillRect(SDL_Renderer* r, const UiRect& rect, Color c) {
    SDL_SetRenderDrawColor(r, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
    const SDL_FRect f{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRectF(r, &f);
}

// An opaque fill needs no blending, which the software renderer does pixel by pixel.
void fillOpaque(SDL_Renderer* r, const UiRect& rect, Color c) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    fillRect(r, rect, {c.r, c.g, c.b, 1.0f});
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

// `over` drawn with its alpha on the opaque `under`, as blending would give.
Color composite(Color over, Color under) {
    // Black at alpha 0.25 over a channel of 0.8 gives 0.6.
    const auto mix = [&](float a, float b) { return a * over.a + b * (1.0f - over.a); };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), 1.0f};
}

// Fills `outer` around `hole` (which lies inside it), so that the hole's pixels are not blended
// twice when an opaque fill covers them anyway.
void fillAround(SDL_Renderer* r, const UiRect& outer, const UiRect& hole, Color c) {
    // The top and bottom strips span the full width and the side strips just the hole's height, so
    // the corners are filled once. For a 100 by 100 outer and a 60 by 40 hole at (20, 30), that
    // makes two strips of 100 by 30 and two of 20 by 40.
    const float holeBottom = hole.y + hole.height;
    fillRect(r, {outer.x, outer.y, outer.width, hole.y - outer.y}, c);
    fillRect(r, {outer.x, holeBottom, outer.width, outer.y + outer.height - holeBottom}, c);
    fillRect(r, {outer.x, hole.y, hole.x - outer.x, hole.height}, c);
    const float holeRight = hole.x + hole.width;
    fillRect(r, {holeRight, hole.y, outer.x + outer.width - holeRight, hole.height}, c);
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
    // Reached by interstitials, and by a value outside the listed kinds.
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
constexpr Color kAdYellow{0.98f, 0.78f, 0.16f, 1.0f};
constexpr Color kAdInk{0.2f, 0.15f, 0.05f, 1.0f};

// The hash is reduced by the number of entries, so adding, removing or reordering them changes
// which advertiser a label gets.
constexpr SampleAdvertiser kAdvertisers[] = {
    {"Pixel Pizza", "Hot slices at your door in 20 minutes", "ORDER", {0.80f, 0.20f, 0.16f, 1.0f}},
    {"Skyline Hotels", "Weekend rooms in the city from $49", "BOOK", {0.13f, 0.38f, 0.78f, 1.0f}},
    {"TurboWash", "Make your ride shine in ten minutes", "FIND", {0.05f, 0.52f, 0.55f, 1.0f}},
    {"Puzzle Garden", "Relax with 500 free puzzle levels", "PLAY", {0.22f, 0.56f, 0.24f, 1.0f}},
    {"Nova Bank", "Open an account from your phone", "OPEN", {0.42f, 0.24f, 0.70f, 1.0f}},
};

// The same ad keeps its advertiser for as long as it is up.
const SampleAdvertiser& advertiserFor(const std::string& key) {
    // The FNV-1a hash depends on the key's bytes alone, so a key gets the same advertiser in each
    // frame and each run.
    uint32_t h = 2166136261u;
    for (unsigned char c : key) h = (h ^ c) * 16777619u;
    return kAdvertisers[h % std::size(kAdvertisers)];
}

}  // namespace

void AdOverlayRenderer::text(const std::string& line, float pixels, bool bold, const UiRect& box,
                             Color color) {
    int size = static_cast<int>(std::lround(pixels));
    Vec2 measured = glyphs_.measure(line, size, bold);
    // An advert's text shrinks to stay inside its box.
    const float room = box.width * 0.92f;
    if (measured.x > room && measured.x > 0.0f) {
        size = std::max(6, static_cast<int>(size * room / measured.x));
        // Measured again because the smaller size is also less tall, and the height centres the
        // line in its box.
        measured = glyphs_.measure(line, size, bold);
    }
    glyphs_.draw(line, size, bold, {box.x, box.y + (box.height - measured.y) * 0.5f}, box.width,
                 TextAlign::Center, color);
}

void AdOverlayRenderer::leftText(const std::string& line, float pixels, bool bold,
                                 const UiRect& box, Color color) {
    int size = static_cast<int>(std::lround(pixels));
    Vec2 measured = glyphs_.measure(line, size, bold);
    // Unlike centred text, a left-aligned line may use the whole width of its box, as the strip
    // already leaves gaps around it.
    if (measured.x > box.width && measured.x > 0.0f) {
        size = std::max(6, static_cast<int>(size * box.width / measured.x));
        measured = glyphs_.measure(line, size, bold);
    }
    glyphs_.draw(line, size, bold, {box.x, box.y + (box.height - measured.y) * 0.5f}, box.width,
                 TextAlign::Left, color);
}

void AdOverlayRenderer::draw(const AdOverlay& overlay, const AdOverlayLayout& layout, double now) {
    // SDL draws without blending by default, which would turn the translucent fills solid.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (const AdCard* card = overlay.card()) {
        // It covers the banners too.
        drawCard(*card, layout, now);
        return;
    }
    const float unit = layout.unit();
    for (AdBannerSlot slot : {AdBannerSlot::SmallTopRight, AdBannerSlot::MrecBottomRight}) {
        if (const AdBanner* banner = overlay.banner(slot)) {
            drawBanner(*banner, layout.banner(slot), unit);
        }
    }
}

void AdOverlayRenderer::drawBanner(const AdBanner& banner, const UiRect& rect, float unit) {
    const SampleAdvertiser& ad = advertiserFor(banner.label);
    const float border = 1.0f * unit;
    fillRect(renderer_, rect, {0.75f, 0.76f, 0.80f, 1.0f});
    // The grey fill beneath shows as a rim one unit wide around this white area.
    const UiRect inner{rect.x + border, rect.y + border, rect.width - 2 * border,
                       rect.height - 2 * border};
    fillRect(renderer_, inner, kWhite);
    // The shape picks the design, not the slot. At unit 1, a 300 x 250 banner leaves 298 by 248
    // inside and 248 is above 149, so it gets the rectangle; a 320 x 50 one leaves 318 by 48 and
    // gets the strip.
    if (inner.height > inner.width * 0.5f) {
        drawRectangleAd(ad, inner);
    } else {
        drawStripAd(ad, inner);
    }
    // Drawn after the advert so that the badge lies on top of its corner.
    const UiRect badge{inner.x, inner.y, 18.0f * unit, 11.0f * unit};
    fillRect(renderer_, badge, kAdYellow);
    text("Ad", 8.0f * unit, true, badge, kAdInk);
}

// Logo, name and pitch in a row, the action on the right, as a 320 x 50 banner lays them out.
void AdOverlayRenderer::drawStripAd(const SampleAdvertiser& ad, const UiRect& inner) {
    const float pad = 0.12f * inner.height;
    const float logoSide = inner.height - 2 * pad;
    const UiRect logo{inner.x + pad, inner.y + pad, logoSide, logoSide};
    fillRect(renderer_, logo, ad.colour);
    text(std::string(1, ad.name[0]), logoSide * 0.6f, true, logo, kWhite);
    const float buttonWidth = inner.width * 0.24f;
    // A 22% gap above and a height of 56% leave 22% below, which centres the button.
    const UiRect button{inner.x + inner.width - buttonWidth - pad, inner.y + inner.height * 0.22f,
                        buttonWidth, inner.height * 0.56f};
    fillRect(renderer_, button, ad.colour);
    text(ad.action, button.height * 0.5f, true, button, kWhite);
    const float textX = logo.x + logo.width + pad;
    // The text gets what the logo and button leave. In a 318 by 48 strip the padding is 5.76, the
    // text starts at 48 and the button at about 236, so about 182 remains.
    const float textWidth = button.x - pad - textX;
    const UiRect name{textX, inner.y + pad * 0.5f, textWidth, inner.height * 0.5f};
    const UiRect pitch{textX, inner.y + inner.height * 0.5f, textWidth, inner.height * 0.4f};
    leftText(ad.name, name.height * 0.62f, true, name, {0.1f, 0.1f, 0.14f, 1.0f});
    leftText(ad.pitch, pitch.height * 0.62f, false, pitch, {0.35f, 0.36f, 0.42f, 1.0f});
}

// A picture band in the advertiser's colour, then name, pitch and action, as a 300 x 250 MREC.
void AdOverlayRenderer::drawRectangleAd(const SampleAdvertiser& ad, const UiRect& inner) {
    const UiRect picture{inner.x, inner.y, inner.width, inner.height * 0.45f};
    fillRect(renderer_, picture, ad.colour);
    text(std::string(1, ad.name[0]), picture.height * 0.6f, true, picture, kWhite);
    // The picture and the rows below it end at about 91% of the height, so taller rows soon push
    // the button out of the banner.
    const float row = inner.height * 0.13f;
    const UiRect name{inner.x, picture.y + picture.height + row * 0.2f, inner.width, row};
    text(ad.name, row * 0.7f, true, name, {0.1f, 0.1f, 0.14f, 1.0f});
    const UiRect pitch{inner.x, name.y + row, inner.width, row};
    text(ad.pitch, row * 0.45f, false, pitch, {0.35f, 0.36f, 0.42f, 1.0f});
    const UiRect button{inner.x + inner.width * 0.25f, pitch.y + row * 1.15f, inner.width * 0.5f,
                        row * 1.2f};
    fillRect(renderer_, button, ad.colour);
    text(ad.action, row * 0.6f, true, button, kWhite);
}

// Painted from back to front: backdrop, panel, advertiser, progress bar and last the close
// control, so that nothing covers the control. The time passed in must come from the same clock as
// the card's own times.
void AdOverlayRenderer::drawCard(const AdCard& card, const AdOverlayLayout& layout, double now) {
    const float unit = layout.unit();
    const UiRect screen = layout.card();
    const Color accent = kindColor(card.kind);
    // On whole pixels, so that the backdrop around it leaves no seam.
    const float w = std::round(std::min(screen.width * 0.8f, 720.0f * unit));
    const float h = std::round(std::min(screen.height * 0.7f, 420.0f * unit));
    // Only the screen's width and height are used, so its rectangle is taken to start at 0, 0. At
    // 1280 by 720 and unit 1 the panel is 720 by 420 and sits at (280, 150).
    const UiRect panel{std::round((screen.width - w) * 0.5f),
                       std::round((screen.height - h) * 0.5f), w, h};
    // Opaque, as a full-screen ad is: the frame beneath it is not drawn at all.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    fillAround(renderer_, screen, panel, {0.05f, 0.06f, 0.09f, 1.0f});
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    fillOpaque(renderer_, panel, accent);
    const UiRect header{panel.x, panel.y, panel.width, 56.0f * unit};
    // The darker shade is worked out once here, so the header can go down as an opaque fill.
    fillOpaque(renderer_, header, composite({0.0f, 0.0f, 0.0f, 0.25f}, accent));
    text(kindTitle(card.kind), 24.0f * unit, true, header, kWhite);
    const UiRect badge{panel.x + 12.0f * unit, header.y + 16.0f * unit, 34.0f * unit, 24.0f * unit};
    fillRect(renderer_, badge, kAdYellow);
    text("Ad", 16.0f * unit, true, badge, kAdInk);
    // The time of showing is part of the key, so later cards with the same label can bring other
    // advertisers while this one keeps its own.
    const SampleAdvertiser& ad = advertiserFor(card.label + std::to_string(card.shownAt));
    const float logoSide = 96.0f * unit;
    const UiRect logo{panel.x + (panel.width - logoSide) * 0.5f,
                      header.y + header.height + 24.0f * unit, logoSide, logoSide};
    fillRect(renderer_, logo, ad.colour);
    text(std::string(1, ad.name[0]), logoSide * 0.6f, true, logo, kWhite);
    const UiRect name{panel.x, logo.y + logo.height + 12.0f * unit, panel.width, 48.0f * unit};
    text(ad.name, 36.0f * unit, true, name, kWhite);
    const UiRect pitch{panel.x, name.y + name.height, panel.width, 36.0f * unit};
    text(ad.pitch, 20.0f * unit, false, pitch, {1.0f, 1.0f, 1.0f, 0.85f});
    const UiRect action{panel.x + (panel.width - 200.0f * unit) * 0.5f,
                        pitch.y + pitch.height + 16.0f * unit, 200.0f * unit, 52.0f * unit};
    fillRect(renderer_, action, kWhite);
    text(ad.action, 22.0f * unit, true, action, ad.colour);
    if (!card.network.empty()) {
        const UiRect foot{panel.x, panel.y + panel.height - 48.0f * unit, panel.width,
                          40.0f * unit};
        text("served by " + card.network, 16.0f * unit, false, foot, {1.0f, 1.0f, 1.0f, 0.8f});
    }

    // A card with no end time has neither a progress bar nor a countdown.
    if (card.endsAt > 0.0) {
        // The minimum avoids a division by zero when the card ends at the moment it is shown.
        const double total = std::max(card.endsAt - card.shownAt, 1e-3);
        const double left = std::max(0.0, card.endsAt - now);
        // Shown at 10, ending at 40 and drawn at 25, a card has 15 of 30 seconds left and a
        // half-filled bar.
        const float played = static_cast<float>(std::clamp(1.0 - left / total, 0.0, 1.0));
        const UiRect track{0.0f, screen.height - 8.0f * unit, screen.width, 8.0f * unit};
        fillRect(renderer_, track, {1.0f, 1.0f, 1.0f, 0.15f});
        fillRect(renderer_, {track.x, track.y, track.width * played, track.height}, accent);
        if (card.kind == AdCardKind::Rewarded && left > 0.0) {
            const UiRect note{0.0f, track.y - 40.0f * unit, screen.width, 32.0f * unit};
            // Rounded up, so the last fraction of a second still reads 1 and not 0.
            text("Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s",
                 18.0f * unit, false, note, kWhite);
        }
    }

    const UiRect close = layout.closeControl();
    const bool closable = now >= card.closableAt;
    // The control is visible from the start, but stays faint until the card can be closed.
    fillRect(renderer_, close, {1.0f, 1.0f, 1.0f, closable ? 0.9f : 0.35f});
    // Until then it counts down in whole seconds, rounded up: 4.3 seconds left shows 5.
    const std::string mark =
        closable ? "X" : std::to_string(static_cast<int>(std::ceil(card.closableAt - now)));
    text(mark, 24.0f * unit, true, close, {0.1f, 0.1f, 0.12f, 1.0f});
}

}  // namespace nm
