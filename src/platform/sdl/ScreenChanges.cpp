/*
 * Decides how much of the screen the next frame must redraw by comparing hashes of what is drawn
 * with those kept from the last frame. update walks the widgets in draw order, then the highlight
 * and the banners, and hands each to track, which adds old and new extents to changed_ when the
 * hash differs. Entries not seen in this pass are then dropped and their extents added too. The
 * union, cut to the screen, becomes the answer. drawn_ must match the picture on screen, so forget
 * is needed whenever that stops being true.
 */
#include "platform/sdl/ScreenChanges.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/Engine.h"
#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/UiGeometry.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"

namespace nm {
namespace {

// FNV-1a over the bytes of each value.
class Hasher {
  public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
    }
    // Hashes the value's own memory, so it suits numbers, enums and plain structs without padding.
    // A std::string passed as it stands would land here and have its object hashed instead of its
    // text, hence the string_view casts in fingerprint.
    template <typename T>
    void add(const T& value) {
        bytes(&value, sizeof value);
    }
    void add(std::string_view text) {
        // The length goes in first so that "ab" then "c" differs from "a" then "bc".
        add(text.size());
        bytes(text.data(), text.size());
    }
    void add(Color c) {
        for (float v : {c.r, c.g, c.b, c.a}) add(v);
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// Everything the widget renderer reads of an object, the masks it is clipped to, and what is
// drawn just before it (a change of order changes what lies on top).
std::uint64_t fingerprint(const GameObject& object, const UiQuad& quad,
                          const std::optional<UiRect>& clip, const void* before) {
    Hasher h;
    // Only the address is hashed. When a widget slips in between two others, the later one gets a
    // new predecessor and is redrawn as well.
    h.add(before);
    for (const Vec2& corner : quad.corners) {
        h.add(corner.x);
        h.add(corner.y);
    }
    if (clip) {
        for (float v : {clip->x, clip->y, clip->width, clip->height}) h.add(v);
    }
    // A disabled component adds nothing, so switching one on or off changes the hash. A property
    // that starts to affect drawing must be added here, or its changes will not reach the screen.
    if (const Image* image = object.getComponent<Image>(); image && image->enabled()) {
        h.add(UiRenderer::imageColor(*image));
        h.add(std::string_view(image->sprite));
        h.add(image->type);
        h.add(image->fillAmount());
        h.add(image->fillMethod);
        h.add(image->fillOrigin);
        h.add(image->fillClockwise);
    }
    if (const Text* text = object.getComponent<Text>(); text && text->enabled()) {
        h.add(std::string_view(text->text()));
        h.add(text->color);
        h.add(text->fontSize);
        h.add(text->bold);
        h.add(text->align);
        h.add(text->wrap);
    }
    if (const Slider* slider = object.getComponent<Slider>(); slider && slider->enabled()) {
        h.add(slider->normalizedValue());
        h.add(slider->interactable);
    }
    if (const Scrollbar* bar = object.getComponent<Scrollbar>(); bar && bar->enabled()) {
        h.add(bar->value());
        h.add(bar->size());
        h.add(bar->interactable);
    }
    return h.value();
}

SDL_Rect pixelsOf(const UiRect& r, float padX, float padY) {
    // Rounds outwards so that partly covered pixels are included: x 10.5, width 20 and padding 2
    // run from 8 to 33, 25 pixels wide.
    const int x0 = static_cast<int>(std::floor(r.x - padX));
    const int y0 = static_cast<int>(std::floor(r.y - padY));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width + padX));
    const int y1 = static_cast<int>(std::ceil(r.y + r.height + padY));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Where the object's drawing may reach: its rect, a pixel or two of rounding around it, a
// slider's knob beyond its ends, a text's lines beyond its rect; within its masks.
SDL_Rect extentOf(const GameObject& object, const UiQuad& quad, const std::optional<UiRect>& clip,
                  GlyphCache& glyphs) {
    const UiRect b = quad.bounds();
    float padX = 2.0f, padY = 2.0f;
    if (const Slider* slider = object.getComponent<Slider>(); slider && slider->enabled()) {
        // Half the shorter side on top of the 2 pixels: a 200 by 20 slider is padded by 12 all
        // round.
        const float knob = std::min(b.width, b.height) * 0.5f;
        padX += knob;
        padY += knob;
    }
    const Text* text = object.getComponent<Text>();
    if (text && text->enabled() && !text->text().empty()) {
        const int pixels = UiRenderer::pixelSize(*text, quad);
        if (pixels >= 4) {
            const Vec2 size =
                glyphs.measure(text->text(), pixels, text->bold, text->wrap ? b.width : 0.0f);
            // The whole overflow is added on both sides, which covers the text whether it is
            // aligned left, right or centred.
            float overX = std::max(size.x - b.width, 0.0f);
            float overY = std::max(size.y - b.height, 0.0f);
            // In a rotated quad the text's width can run down the screen, so both directions take
            // the larger overflow.
            if (quad.rotated) overX = overY = std::max(overX, overY);
            // A glyph's ink may stand past its advance by a little.
            padX += overX + pixels * 0.25f;
            padY += overY + pixels * 0.25f;
        }
    }
    SDL_Rect extent = pixelsOf(b, padX, padY);
    if (clip) {
        const SDL_Rect mask = pixelsOf(*clip, 0.0f, 0.0f);
        SDL_Rect inside{};
        // A widget wholly outside its mask gets an empty extent, which adds nothing to the redraw.
        extent = SDL_IntersectRect(&extent, &mask, &inside) ? inside : SDL_Rect{};
    }
    return extent;
}

// Keys for what is drawn that is not a widget.
const char kHighlight = 0;
// Only the addresses matter: they share the drawn_ map with object pointers and cannot equal one.
// The slot's number is the index, so the slots used must be 0 and 1.
const char kBanners[2] = {};

}  // namespace

void ScreenChanges::forget() {
    valid_ = false;
    drawn_.clear();
}

void ScreenChanges::add(const SDL_Rect& rect) {
    // An empty rect unites as nothing.
    SDL_UnionRect(&changed_, &rect, &changed_);
}

void ScreenChanges::track(const void* key, std::uint64_t fingerprint, const SDL_Rect& extent) {
    auto [it, fresh] = drawn_.try_emplace(key);
    Drawn& drawn = it->second;
    if (!fresh && drawn.fingerprint == fingerprint) {
        drawn.frame = frame_;
        return;
    }
    // The old place has to be redrawn to remove the widget from it, the new one to show it. A
    // fresh entry has no old place.
    if (!fresh) add(drawn.extent);
    add(extent);
    drawn = {fingerprint, extent, frame_};
}

void ScreenChanges::track(const void* key, std::uint64_t fingerprint, const GameObject& object,
                          const UiQuad& quad, const std::optional<UiRect>& clip,
                          GlyphCache& glyphs) {
    // The extent is worked out only for what changed: the rest keeps the one it had.
    auto it = drawn_.find(key);
    // Stamping the frame keeps the entry from being swept as gone at the end of update.
    if (it != drawn_.end() && it->second.fingerprint == fingerprint) {
        it->second.frame = frame_;
        return;
    }
    track(key, fingerprint, extentOf(object, quad, clip, glyphs));
}

ScreenChanges::Redraw ScreenChanges::update(Engine& engine, Vec2 screen, GlyphCache& glyphs,
                                            bool partial) {
    if (engine.worldView().camera || engine.adOverlay().card()) {
        // Nothing is tracked in such a frame, so the first one after it is also drawn whole. The
        // empty braces return a default Redraw, whose kind is Whole.
        forget();
        return {};
    }
    const bool comparable = valid_ && screen.x == screen_.x && screen.y == screen_.y;
    // Extents measured for another screen size are of no use. The widgets are still tracked below,
    // to give the next frame something to compare with.
    if (!comparable) drawn_.clear();
    ++frame_;
    changed_ = {};
    const void* before = nullptr;
    for (const GameObject* object : UiHitTest::drawOrder(engine.world())) {
        if (!object->activeInHierarchy() || object->isDestroyed()) continue;
        if (!UiRenderer::drawsSomething(*object)) continue;
        const auto quad = UiGeometry::quad(*object, screen);
        if (!quad) continue;
        const auto clip = RectMask::clipOf(*object, screen);
        track(object, fingerprint(*object, *quad, clip, before), *object, *quad, clip, glyphs);
        before = object;
    }
    if (const GameObject* highlighted = engine.navigator().highlighted(screen)) {
        if (const auto quad = UiGeometry::quad(*highlighted, screen)) {
            Hasher h;
            h.add(highlighted);
            for (const Vec2& corner : quad->corners) h.add(corner);
            track(&kHighlight, h.value(), pixelsOf(UiRenderer::highlightFrame(*quad), 2.0f, 2.0f));
        }
    }
    const AdOverlayLayout layout(screen, engine.device().facts().dpi);
    for (AdBannerSlot slot : {AdBannerSlot::SmallTopRight, AdBannerSlot::MrecBottomRight}) {
        if (const AdBanner* banner = engine.adOverlay().banner(slot)) {
            Hasher h;
            h.add(std::string_view(banner->label));
            track(&kBanners[static_cast<int>(slot)], h.value(),
                  pixelsOf(layout.banner(slot), 2.0f, 2.0f));
        }
    }
    // What still carries an older frame number was not drawn this time: it was removed, hidden or
    // no longer has a quad.
    for (auto it = drawn_.begin(); it != drawn_.end();) {
        if (it->second.frame == frame_) {
            ++it;
            continue;
        }
        add(it->second.extent);
        it = drawn_.erase(it);
    }
    valid_ = true;
    screen_ = screen;
    if (!comparable) return {};
    if (SDL_RectEmpty(&changed_)) return {Kind::Nothing, {}};
    const SDL_Rect whole{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
    SDL_Rect part{};
    // Changes that lie wholly off screen need no drawing.
    if (!SDL_IntersectRect(&changed_, &whole, &part)) return {Kind::Nothing, {}};
    if (!partial) return {};
    // On a 1280 by 720 screen the limit is 460800 pixels: a part of 640 by 720 just meets it and
    // is still drawn as a part.
    if (static_cast<float>(part.w) * part.h > kLargestPart * screen.x * screen.y) return {};
    return {Kind::Part, part};
}

}  // namespace nm
