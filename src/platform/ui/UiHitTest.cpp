/*
 * Lists the UI objects in the order they are drawn and walks that list backwards to find what a
 * screen point touches. Canvas roots are gathered from the world, sorted, then flattened into one
 * list. The hit test takes the last drawn object that accepts hits, contains the point and is not
 * masked there, and then looks upwards for its button.
 */
#include "platform/ui/UiHitTest.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace nm {
namespace {

void collectCanvasRoots(GameObject& object, std::vector<GameObject*>& roots) {
    if (object.isDestroyed()) return;
    if (object.hasRect()) {
        roots.push_back(&object);
        // The first object with a rect on a branch is the root; rects below it belong to its tree
        // and must not be listed twice.
        return;
    }
    for (auto& child : object.children()) collectCanvasRoots(*child, roots);
}

void collectTree(GameObject& object, std::vector<GameObject*>& out) {
    // Skips the whole subtree of a destroyed object, not just the object itself.
    if (object.isDestroyed()) return;
    out.push_back(&object);
    for (auto& child : object.children()) collectTree(*child, out);
}

int sortingOrder(const GameObject& root) {
    const Canvas* canvas = root.getComponent<Canvas>();
    // A root without a Canvas sorts as 0, among the canvases of that order.
    return canvas ? canvas->sortingOrder : 0;
}

bool takesHits(const GameObject& object) {
    if (!object.activeInHierarchy() || object.isDestroyed()) return false;
    const Image* image = object.getComponent<Image>();
    if (image && image->enabled() && image->raycastTarget) return true;
    const Text* text = object.getComponent<Text>();
    if (text && text->enabled() && text->raycastTarget) return true;
    // Sliders and scrollbars are drawn by the renderer from their value alone, image or not.
    const Slider* slider = object.getComponent<Slider>();
    if (slider && slider->enabled()) return true;
    const Scrollbar* bar = object.getComponent<Scrollbar>();
    return bar && bar->enabled();
}

Button* owningButton(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent()) {
        Button* button = o->getComponent<Button>();
        // A disabled button is passed over, so an enabled one further up can still own the hit.
        if (button && button->enabled()) return button;
    }
    return nullptr;
}

}  // namespace

std::vector<GameObject*> UiHitTest::drawOrder(const World& world) {
    std::vector<GameObject*> roots;
    for (auto& root : world.roots()) collectCanvasRoots(*root, roots);
    // The sort must be stable: roots of equal order keep their tree order, which decides who is on
    // top.
    std::stable_sort(roots.begin(), roots.end(), [](const GameObject* a, const GameObject* b) {
        return sortingOrder(*a) < sortingOrder(*b);
    });
    std::vector<GameObject*> order;
    for (GameObject* root : roots) collectTree(*root, order);
    return order;
}

UiHit UiHitTest::at(const World& world, Vec2 screenPoint, Vec2 screenSize) {
    const std::vector<GameObject*> order = drawOrder(world);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject& object = **it;
        if (!takesHits(object)) continue;
        const auto rect = RectLayout::screenRect(object, screenSize);
        if (!rect || !rect->contains(screenPoint)) continue;
        // An object scrolled out of its mask still has a rect there, so the point must also lie in
        // the visible part.
        const auto clip = RectMask::clipOf(object, screenSize);
        if (clip && !clip->contains(screenPoint)) continue;
        // The search ends here even without a button, which is how a plain image blocks the
        // buttons beneath it.
        return {&object, owningButton(object)};
    }
    return {};
}

}  // namespace nm
