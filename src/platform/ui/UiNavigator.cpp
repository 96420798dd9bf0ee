/*
 * Keeps one highlighted button for play without a pointer and moves it by comparing button centres
 * on screen. Candidates come from the hit test's draw order, and each must win a hit test at its
 * own centre, so what can be highlighted matches what a tap could reach. The highlight is checked
 * again on every use, because the scene may have changed since the last one.
 */
#include "platform/ui/UiNavigator.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/Engine.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiHitTest.h"

namespace nm {
namespace {

std::optional<Vec2> centre(const GameObject& object, Vec2 screenSize) {
    const std::optional<UiRect> rect = RectLayout::screenRect(object, screenSize);
    if (!rect) return std::nullopt;
    return Vec2{rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f};
}

std::vector<const Button*> allButtons(const World& world) {
    std::vector<const Button*> buttons;
    for (GameObject* object : UiHitTest::drawOrder(world)) {
        if (const Button* button = object->getComponent<Button>()) buttons.push_back(button);
    }
    return buttons;
}

}  // namespace

UiNavigator::UiNavigator(World& world) : world_(world) {
    world_.addDestroyListener([this](GameObject& object) {
        // Clears the pointer at once, since highlighted() would otherwise read a destroyed object.
        if (&object == highlighted_) highlighted_ = nullptr;
    });
}

bool UiNavigator::reachable(const Button& button, Vec2 screenSize) const {
    if (!button.canBePressed() || button.gameObject().isDestroyed()) return false;
    const std::optional<Vec2> at = centre(button.gameObject(), screenSize);
    // Comparing the button rather than the object lets a label or image inside the button count as
    // a hit on it.
    return at && UiHitTest::at(world_, *at, screenSize).button == &button;
}

GameObject* UiNavigator::highlighted(Vec2 screenSize) {
    if (!highlighted_) return nullptr;
    const Button* button = highlighted_->getComponent<Button>();
    // Calling this can change state: a highlight that is no longer reachable is forgotten, not
    // just hidden.
    if (!button || !reachable(*button, screenSize)) highlighted_ = nullptr;
    return highlighted_;
}

void UiNavigator::move(Vec2 direction, Vec2 screenSize) {
    // Input between frames meets a whole scene, never one half built.
    world_.engine().scenes().finishBuild();
    const GameObject* from = highlighted(screenSize);
    // With no highlight, distances are taken from the screen's top-left corner. With one, the
    // centre exists, because highlighted() has just tested it.
    const std::optional<Vec2> origin =
        from ? centre(*from, screenSize) : std::optional<Vec2>(Vec2{0.0f, 0.0f});
    const float length = std::hypot(direction.x, direction.y);
    const Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Button* button : allButtons(world_)) {
        if (&button->gameObject() == highlighted_ || !reachable(*button, screenSize)) continue;
        // Reading the centre without a check relies on reachable(), which fails for an object
        // without a rect.
        const Vec2 at = *centre(button->gameObject(), screenSize);
        const Vec2 offset{at.x - origin->x, at.y - origin->y};
        float score = std::hypot(offset.x, offset.y);
        if (from) {
            // Only buttons ahead count; those off to the side cost twice their sideways distance.
            const float ahead = (offset.x * direction.x + offset.y * direction.y) / length;
            // Drops buttons behind, level with or at most one pixel ahead of the current one.
            if (ahead <= 1.0f) continue;
            const float aside = std::abs(offset.x * direction.y - offset.y * direction.x) / length;
            // Moving down, a button 40 below and 30 aside scores 40 + 60 = 100, so one straight
            // below at 90 wins.
            score = ahead + 2.0f * aside;
        }
        // On equal scores the button drawn first stays.
        if (score < bestScore) {
            bestScore = score;
            best = button;
        }
    }
    if (best) highlighted_ = &best->gameObject();
}

bool UiNavigator::press(Vec2 screenSize) {
    world_.engine().scenes().finishBuild();
    GameObject* object = highlighted(screenSize);
    if (!object) {
        // The zero direction is not divided by its length here, because nothing is highlighted and
        // only the distance from the corner counts.
        move({0.0f, 0.0f}, screenSize);
        return false;
    }
    return object->getComponent<Button>()->click();
}

}  // namespace nm
