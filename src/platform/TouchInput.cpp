/*
 * Keeps the list of touches and passes each press, drag, lift and cancel on to the pointer router.
 * beginFrame has to run before a frame's events, since it drops finished touches and zeroes the
 * movement that move and release then add up. A finished touch stays listed until that call, so
 * the frame can still read it.
 */
#include "platform/TouchInput.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/UiHitTest.h"

namespace nm {

Vec2 TouchInput::screenSize() const {
    const DeviceFacts& facts = engine_.device().facts();
    return {static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight)};
}

// Skips finished touches, so a finger that lifts and presses again within one frame gets a second
// entry under the same id.
Touch* TouchInput::find(int fingerId) {
    for (Touch& t : touches_) {
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended &&
            t.phase != TouchPhase::Canceled) {
            return &t;
        }
    }
    return nullptr;
}

bool TouchInput::overUi(Vec2 position) const {
    const Vec2 screen = screenSize();
    const AdOverlayLayout layout(screen, engine_.device().facts().dpi);
    const AdOverlay& ads = engine_.adOverlay();
    // While a card is up, every position counts as UI.
    if (ads.card()) return true;
    for (AdBannerSlot slot : {AdBannerSlot::SmallTopRight, AdBannerSlot::MrecBottomRight}) {
        if (ads.banner(slot) && layout.banner(slot).contains(position)) return true;
    }
    return UiHitTest::at(engine_.world(), position, screen).object != nullptr;
}

void TouchInput::beginFrame() {
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void TouchInput::press(int fingerId, Vec2 position) {
    // A touch between frames meets a whole scene, never one half built.
    engine_.scenes().finishBuild();
    // A repeated press ends the old touch first, keeping at most one live touch per finger id.
    if (find(fingerId)) release(fingerId, position);
    touches_.push_back({fingerId, position, {}, TouchPhase::Began, overUi(position)});
    router_.down(fingerId, position, screenSize());
}

void TouchInput::move(int fingerId, Vec2 position) {
    engine_.scenes().finishBuild();
    Touch* t = find(fingerId);
    if (!t) return;
    // Moves within a frame add up: x going 10, 14, 20 gives 4, then 10.
    t->deltaPosition = t->deltaPosition + (position - t->position);
    t->position = position;
    // Began survives moves in the same frame, so game code still sees the press.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    t->overUi = overUi(position);
    router_.drag(fingerId, position, screenSize());
}

void TouchInput::release(int fingerId, Vec2 position) {
    engine_.scenes().finishBuild();
    Touch* t = find(fingerId);
    if (!t) return;
    t->deltaPosition = t->deltaPosition + (position - t->position);
    t->position = position;
    t->phase = TouchPhase::Ended;
    router_.up(fingerId, position, screenSize());
}

void TouchInput::cancelAll() {
    for (Touch& t : touches_) {
        // Finished touches have already sent the router their up or cancel.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Canceled;
        router_.cancel(t.fingerId);
    }
}

TouchInput& TouchInput::current() {
    return Engine::current().touches();
}

}  // namespace nm
