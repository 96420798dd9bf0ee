/*
 * Turns pointer presses, drags and releases into widget changes. A press is offered to the ad
 * overlay first, then hit tested, and what it took hold of is kept in a Grab under the pointer's
 * id; later drags and the release act on that Grab and not on whatever lies under the pointer by
 * then. Positions become values through the widgets' screen rects, with y running down. The slots
 * are read again before each use, since listeners can remove a widget in between.
 */
#include "platform/ui/UiPointerRouter.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiHitTest.h"

namespace nm {
namespace {

// The nearest component of type T on the object or its ancestors that may be moved now.
template <class T>
T* movableAbove(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
        T* found = o->getComponent<T>();
        // A widget that cannot be moved now is passed over, and the search goes on to its
        // ancestors.
        if (found && found->isActiveAndEnabled() && found->interactable) return found;
    }
    return nullptr;
}

ScrollRect* scrollRectAbove(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
        ScrollRect* found = o->getComponent<ScrollRect>();
        if (found && found->isActiveAndEnabled()) return found;
    }
    return nullptr;
}

bool isVertical(const UiRect& rect) {
    return rect.height > rect.width;
}

// Pixels the content overflows its viewport along one axis (0 when it fits).
float hiddenPixels(const ScrollRect& scroll, Vec2 screen, bool horizontal) {
    // Same fallback as in ScrollRect: without a viewport its own object is the window.
    const GameObject* view = scroll.viewport ? scroll.viewport : &scroll.gameObject();
    if (!scroll.content) return 0.0f;
    const auto c = RectLayout::screenRect(*scroll.content, screen);
    const auto v = RectLayout::screenRect(*view, screen);
    if (!c || !v) return 0.0f;
    return std::max(0.0f, horizontal ? c->width - v->width : c->height - v->height);
}

}  // namespace

void UiPointerRouter::down(int pointer, Vec2 position, Vec2 screen) {
    // A second press with the same id first releases what the earlier one held, so its button gets
    // its pointer-up.
    cancel(pointer);
    const AdOverlayLayout layout(screen, engine_.device().facts().dpi);
    // A touch taken by the overlay leaves no Grab, so the drags and release that follow do
    // nothing.
    if (engine_.adOverlay().touch(position, layout, engine_.time().realTime)) return;

    const UiHit hit = UiHitTest::at(engine_.world(), position, screen);
    if (!hit.object) return;
    auto grab = std::make_unique<Grab>();
    grab->start = position;
    // The search starts at the hit object, so a press on a child image still finds the slider
    // above it. Sliders come before scrollbars, and both before buttons.
    if (Slider* slider = movableAbove<Slider>(hit.object)) {
        grab->slider.set(slider);
        moveSlider(*slider, position, screen);
    } else if (Scrollbar* bar = movableAbove<Scrollbar>(hit.object)) {
        grab->scrollbar.set(bar);
        const auto rect = RectLayout::screenRect(bar->gameObject(), screen);
        if (rect) {
            // A press on the handle keeps its grip; a press on the track centres the handle there.
            const bool vertical = isVertical(*rect);
            const float length = vertical ? rect->height : rect->width;
            const float handle = length * bar->size();
            const float along =
                vertical ? rect->y + rect->height - position.y : position.x - rect->x;
            // The handle travels only the track length minus its own. On a track of 200 with size
            // 0.25 and value 0.5, it is 50 long and starts at 150 * 0.5 = 75; a press at 85 gives
            // a grip of 10 / 50 = 0.2.
            const float handleStart = (length - handle) * bar->value();
            grab->handleGrip =
                handle > 0.0f && along >= handleStart && along <= handleStart + handle
                    ? (along - handleStart) / handle
                    : 0.5f;
        }
        moveScrollbar(*grab, position, screen);
    } else if (hit.button && hit.button->pointerDown()) {
        // Stored only when pointerDown accepts the press, so a refused press gets neither a
        // pointer-up nor a click.
        grab->button.set(hit.button);
    }
    if (ScrollRect* scroll = scrollRectAbove(hit.object);
        scroll && !grab->slider && !grab->scrollbar) {
        // A held button does not rule out scrolling: a press on a button in a list can also drag
        // the list. A slider or scrollbar does rule it out, so one drag does not move both.
        grab->scrollRect.set(scroll);
        grab->scrollStart = scroll->normalizedPosition();
    }
    grabs_[pointer] = std::move(grab);
}

void UiPointerRouter::drag(int pointer, Vec2 position, Vec2 screen) {
    auto it = grabs_.find(pointer);
    if (it == grabs_.end()) return;
    Grab& grab = *it->second;
    if (Slider* slider = grab.slider.get()) moveSlider(*slider, position, screen);
    if (grab.scrollbar) moveScrollbar(grab, position, screen);
    if (grab.scrollRect) moveScrollRect(grab, position, screen);
}

void UiPointerRouter::up(int pointer, Vec2 position, Vec2 screen) {
    auto it = grabs_.find(pointer);
    if (it == grabs_.end()) return;
    // The Grab leaves the map before listeners run but stays owned here, so its slots can still be
    // read after pointerUp.
    const std::unique_ptr<Grab> grab = std::move(it->second);
    grabs_.erase(it);
    Button* button = grab->button.get();
    if (!button) return;
    button->pointerUp();
    // The pointer-up listeners may have hidden or destroyed it.
    button = grab->button.get();
    if (!button) return;
    const UiHit hit = UiHitTest::at(engine_.world(), position, screen);
    // A click needs the release to land on the same button; moving off and back again still
    // counts.
    if (hit.button == button) button->click();
}

void UiPointerRouter::cancel(int pointer) {
    auto it = grabs_.find(pointer);
    if (it == grabs_.end()) return;
    const std::unique_ptr<Grab> grab = std::move(it->second);
    grabs_.erase(it);
    // The button still hears the release, so it does not stay held down.
    if (Button* button = grab->button.get()) button->pointerUp();
}

void UiPointerRouter::moveSlider(Slider& slider, Vec2 position, Vec2 screen) const {
    const auto rect = RectLayout::screenRect(slider.gameObject(), screen);
    if (!rect || rect->width <= 0.0f || rect->height <= 0.0f) return;
    // A vertical slider counts from its bottom edge: with a rect from y 100 to 300, a touch at 150
    // gives 150 / 200 = 0.75.
    const float t = isVertical(*rect) ? (rect->y + rect->height - position.y) / rect->height
                                      : (position.x - rect->x) / rect->width;
    slider.setNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void UiPointerRouter::moveScrollbar(Grab& grab, Vec2 position, Vec2 screen) const {
    Scrollbar* bar = grab.scrollbar.get();
    if (!bar) return;
    const auto rect = RectLayout::screenRect(bar->gameObject(), screen);
    if (!rect) return;
    const bool vertical = isVertical(*rect);
    const float length = vertical ? rect->height : rect->width;
    const float handle = length * bar->size();
    const float travel = length - handle;
    // A handle that fills the track has nowhere to go, and the division below needs a travel above
    // zero.
    if (travel <= 0.0f) return;
    const float along = vertical ? rect->y + rect->height - position.y : position.x - rect->x;
    // Undoes the grip first. With handle 50, travel 150 and grip 0.2, a pointer at 115 gives (115
    // - 10) / 150 = 0.7; at the press point of 85 it gives 0.5, so grabbing the handle does not
    // make it jump.
    bar->setValue(std::clamp((along - grab.handleGrip * handle) / travel, 0.0f, 1.0f));
}

void UiPointerRouter::moveScrollRect(Grab& grab, Vec2 position, Vec2 screen) const {
    ScrollRect* scroll = grab.scrollRect.get();
    if (!scroll) return;
    // Measured from the press and not from the last drag, so rounding does not add up. With 200
    // hidden pixels and a start of 0.25, dragging left by 50 gives 0.25 + 0.25 = 0.5.
    const Vec2 moved = position - grab.start;
    // Content follows the finger: dragging left shows more of the right, dragging up more of
    // the bottom (screen y runs down, the vertical position counts from the bottom).
    if (scroll->horizontal) {
        const float hidden = hiddenPixels(*scroll, screen, true);
        if (hidden > 0.0f)
            scroll->setHorizontalNormalizedPosition(grab.scrollStart.x - moved.x / hidden);
    }
    if (scroll->vertical) {
        const float hidden = hiddenPixels(*scroll, screen, false);
        if (hidden > 0.0f)
            scroll->setVerticalNormalizedPosition(grab.scrollStart.y + moved.y / hidden);
    }
}

}  // namespace nm
