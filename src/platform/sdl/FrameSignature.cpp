/*
 * Hashes the shown widgets in draw order, then the highlighted object and the banners, into one
 * 64-bit value. of() walks the widgets and addWidgets() feeds the hasher with the identity,
 * corners and enabled components of each. Since the hash depends on the order of its input, a
 * change in stacking counts as a change.
 */
#include "platform/sdl/FrameSignature.h"

#include <cstring>
#include <string_view>

#include "platform/Engine.h"
#include "platform/sdl/UiGeometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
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
    // Hashes the value's own bytes, so it suits plain values without padding. A std::string passed
    // as it is would land here rather than in the text overload, which is why callers wrap strings
    // in a string_view.
    template <typename T>
    void add(const T& value) {
        bytes(&value, sizeof value);
    }
    void add(std::string_view text) {
        // The length goes first so that neighbouring texts keep their borders: "ab" then "c"
        // differs from "a" then "bc".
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

void addWidgets(Hasher& h, const GameObject& object, const UiQuad& quad) {
    // The address stands for the object's identity, telling apart widgets that look alike.
    h.add(&object);
    for (const Vec2& corner : quad.corners) {
        h.add(corner.x);
        h.add(corner.y);
    }
    // Disabled components add nothing, so switching one on or off changes the bytes hashed.
    if (const Image* image = object.getComponent<Image>(); image && image->enabled()) {
        h.add(image->color);
        h.add(std::string_view(image->sprite));
        h.add(image->type);
        h.add(image->fillAmount());
        h.add(image->fillMethod);
        h.add(image->fillOrigin);
        h.add(image->fillClockwise);
    }
    if (const Button* button = object.getComponent<Button>(); button && button->enabled()) {
        h.add(button->tint());
    }
    if (const Text* text = object.getComponent<Text>(); text && text->enabled()) {
        h.add(std::string_view(text->text()));
        h.add(text->color);
        h.add(text->fontSize);
        h.add(text->bold);
        h.add(text->align);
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
}

}  // namespace

std::optional<std::uint64_t> FrameSignature::of(Engine& engine, Vec2 screen) {
    if (engine.worldView().camera || engine.adOverlay().card()) return std::nullopt;
    Hasher h;
    h.add(screen.x);
    h.add(screen.y);
    for (const GameObject* object : UiHitTest::drawOrder(engine.world())) {
        if (!object->activeInHierarchy() || object->isDestroyed()) continue;
        if (const auto quad = UiGeometry::quad(*object, screen)) addWidgets(h, *object, *quad);
    }
    // Hashes the pointer, which is null while nothing is highlighted.
    h.add(engine.navigator().highlighted(screen));
    for (AdBannerSlot slot : {AdBannerSlot::SmallTopRight, AdBannerSlot::MrecBottomRight}) {
        const AdBanner* banner = engine.adOverlay().banner(slot);
        // Presence is hashed for an empty slot too, so the same label moving from one corner to
        // the other gives a different sequence.
        h.add(banner != nullptr);
        if (banner) h.add(std::string_view(banner->label));
    }
    return h.value();
}

}  // namespace nm
