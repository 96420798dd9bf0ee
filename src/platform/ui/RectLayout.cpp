/*
 * Works out UI rectangles from anchors, pivots and scales. `screenRect` climbs from the object to
 * its canvas root, then walks back down, calling `place` at each level in that level's own
 * unscaled space while a Placement gathers the offset and scale to canvas units. The canvas factor
 * divides the screen size at the start and multiplies the result at the end, where y is also
 * flipped.
 */
#include "platform/ui/RectLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ui/CanvasScaler.h"

namespace nm {
namespace {

// Maps an object's local UI space (origin at its pivot) to canvas units.
struct Placement {
    Vec2 origin;
    Vec2 scale{1.0f, 1.0f};
    Vec2 apply(Vec2 p) const { return {origin.x + scale.x * p.x, origin.y + scale.y * p.y}; }
};

}  // namespace

UiRect RectLayout::place(const UiRect& parent, const RectTransform& rect) {
    const Vec2 anchorLow{parent.x + rect.anchorMin.x * parent.width,
                         parent.y + rect.anchorMin.y * parent.height};
    const Vec2 anchorHigh{parent.x + rect.anchorMax.x * parent.width,
                          parent.y + rect.anchorMax.y * parent.height};
    // With both anchors at one point this is just `sizeDelta`; with anchors apart it is added to
    // the stretch, so anchors 0 and 1 in an 800 wide parent with -20 give 780.
    const Vec2 size = (anchorHigh - anchorLow) + rect.sizeDelta;
    // The anchored position is the pivot's offset from the anchors' own pivot point.
    const Vec2 reference{lerp(anchorLow.x, anchorHigh.x, rect.pivot.x),
                         lerp(anchorLow.y, anchorHigh.y, rect.pivot.y)};
    const Vec2 pivot = reference + rect.anchoredPosition;
    return {pivot.x - size.x * rect.pivot.x, pivot.y - size.y * rect.pivot.y, size.x, size.y};
}

const GameObject* RectLayout::canvasRoot(const GameObject& object) {
    if (!object.hasRect()) return nullptr;
    // The climb ends at the first parent without a rect, so an object below such a parent is its
    // own root.
    const GameObject* root = &object;
    while (root->parent() && root->parent()->hasRect()) root = root->parent();
    return root;
}

float RectLayout::canvasScale(const GameObject& object, Vec2 screenSize) {
    const GameObject* root = canvasRoot(object);
    const CanvasScaler* scaler = root ? root->getComponent<CanvasScaler>() : nullptr;
    return scaler ? scaler->scaleFactor(screenSize.x, screenSize.y) : 1.0f;
}

std::optional<UiRect> RectLayout::screenRect(const GameObject& object, Vec2 screenSize) {
    const GameObject* root = canvasRoot(object);
    if (!root) return std::nullopt;
    std::vector<const GameObject*> chain;
    // The root is left out, as it covers the whole screen whatever its own rect says; for the root
    // itself the chain is empty.
    for (const GameObject* o = &object; o != root; o = o->parent()) chain.push_back(o);

    const float scale = canvasScale(object, screenSize);
    UiRect local{0.0f, 0.0f, screenSize.x / scale, screenSize.y / scale};
    Placement placement;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const GameObject& o = **it;
        // Never null here: `canvasRoot` climbed only through objects that have a rect.
        const RectTransform& rt = *o.rectIfAny();
        const UiRect placed = place(local, rt);
        const Vec2 pivot{placed.x + placed.width * rt.pivot.x,
                         placed.y + placed.height * rt.pivot.y};
        const Vec3 s = o.transform().localScale;
        // The pivot is mapped with the parents' scale before this object's own is multiplied in,
        // so scaling an object doesn't move its pivot.
        placement = {placement.apply(pivot), {placement.scale.x * s.x, placement.scale.y * s.y}};
        // Moved so that the pivot is at 0, where scaling leaves it in place: width 100 with pivot
        // 0.5 runs from -50 to 50.
        local = {-placed.width * rt.pivot.x, -placed.height * rt.pivot.y, placed.width,
                 placed.height};
    }

    Vec2 a = placement.apply({local.x, local.y});
    Vec2 b = placement.apply({local.x + local.width, local.y + local.height});
    // A negative scale swaps the corners, hence the minimum here and the absolute sizes below.
    const float left = std::min(a.x, b.x) * scale;
    const float bottom = std::min(a.y, b.y) * scale;
    const float width = std::abs(b.x - a.x) * scale;
    const float height = std::abs(b.y - a.y) * scale;
    // Flips y: on a 600 high screen, a bottom of 100 and a height of 50 give a top edge at 450.
    return UiRect{left, screenSize.y - (bottom + height), width, height};
}

}  // namespace nm
