/*
 * Turns the on-screen rects of a content object and its viewport into a scroll position, and turns
 * a wanted position back into a move of the content. Both directions go through measure, which
 * works in screen pixels, so no position is stored here: it is read from where the content lies.
 * Once a frame the linked scrollbars are given their handle size and their values are applied.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Scrollbar.h"

namespace nm {
namespace {

constexpr int kHorizontal = 0;
constexpr int kVertical = 1;

}  // namespace

bool ScrollRect::measure(int axis, Extent& extent) const {
    const GameObject* view = viewport ? viewport : &gameObject();
    if (!content || !content->hasRect() || !view->hasRect()) return false;
    const DeviceFacts& facts = engine().device().facts();
    const Vec2 screen{static_cast<float>(facts.screenWidth),
                      static_cast<float>(facts.screenHeight)};
    const auto c = RectLayout::screenRect(*content, screen);
    const auto v = RectLayout::screenRect(*view, screen);
    if (!c || !v) return false;
    const float contentSize = axis == kHorizontal ? c->width : c->height;
    const float viewSize = axis == kHorizontal ? v->width : v->height;
    if (contentSize <= 0.0f) return false;
    // Negative when the content is smaller than the viewport; callers treat 0 or less as no room
    // to scroll. Content 300 wide in a viewport of 100 gives hidden 200 and visible 1/3.
    extent.hidden = contentSize - viewSize;
    extent.visible = std::clamp(viewSize / contentSize, 0.0f, 1.0f);
    // Screen pixels run down; the vertical position counts from the bottom edge.
    extent.offset = axis == kHorizontal ? v->x - c->x : (c->y + c->height) - (v->y + v->height);
    float pixelsPerUnit = RectLayout::canvasScale(*content, screen);
    // The canvas root's own scale does not count: the screen sets its size.
    for (const GameObject* o = content->parent(); o && o->parent() && o->parent()->hasRect();
         o = o->parent()) {
        // The content's own scale is left out, since its anchored position is measured in its
        // parent's space; only scales above it change how far a unit moves on screen.
        const Vec3 s = o->transform().localScale;
        pixelsPerUnit *= std::abs(axis == kHorizontal ? s.x : s.y);
    }
    extent.unitsPerPixel = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 1.0f;
    return true;
}

Vec2 ScrollRect::normalizedPosition() const {
    Vec2 position;
    Extent e;
    if (measure(kHorizontal, e) && e.hidden > 0.0f) position.x = e.offset / e.hidden;
    if (measure(kVertical, e) && e.hidden > 0.0f) position.y = e.offset / e.hidden;
    return position;
}

void ScrollRect::scrollTo(int axis, float position) {
    Extent e;
    if (std::isnan(position) || !measure(axis, e) || e.hidden <= 0.0f) return;
    // Only the missing distance is moved. With hidden 200, offset 50 and two pixels per unit,
    // position 0.75 needs 150 - 50 = 100 pixels, so the content moves back by 50 units.
    const float shift = (std::clamp(position, 0.0f, 1.0f) * e.hidden - e.offset) * e.unitsPerPixel;
    Vec2& anchored = content->rect().anchoredPosition;
    if (axis == kHorizontal) {
        anchored.x -= shift;
    } else {
        anchored.y -= shift;
    }
}

void ScrollRect::setHorizontalNormalizedPosition(float position) {
    if (horizontal) scrollTo(kHorizontal, position);
}

void ScrollRect::setVerticalNormalizedPosition(float position) {
    if (vertical) scrollTo(kVertical, position);
}

void ScrollRect::lateUpdate() {
    Extent e;
    // The bar's value is applied each frame, so it replaces a position set elsewhere on that axis.
    if (horizontalScrollbar && measure(kHorizontal, e)) {
        horizontalScrollbar->setSize(e.visible);
        setHorizontalNormalizedPosition(horizontalScrollbar->value());
    }
    if (verticalScrollbar && measure(kVertical, e)) {
        verticalScrollbar->setSize(e.visible);
        setVerticalNormalizedPosition(verticalScrollbar->value());
    }
}

}  // namespace nm
