/*
 * Turns a one-finger drag into orbit angles and writes them to the FollowPlayer rig. Began stores
 * the point and the current angles; Moved adds the whole travel since then, so rounding doesn't
 * build up from frame to frame.
 */
#include "driving/CameraFollowScript.h"

#include "driving/FollowPlayer.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace nm {

InstanceSlot<CameraFollowScript> CameraFollowScript::instance{"CameraFollowScript.instance"};

void CameraFollowScript::awake() {
    instance.set(this);
}

void CameraFollowScript::showCanvas(bool visible) const {
    if (Canvas) Canvas->setActive(visible);
}

void CameraFollowScript::update() {
    const TouchInput& input = engine().touches();
    // The count is tested first because front() needs at least one touch.
    if (input.touchCount() != 1 || input.touches().front().overUi || isInControl) {
        showCanvas(true);
        return;
    }
    if (!can) return;
    const Touch& touch = input.touches().front();
    if (touch.phase == TouchPhase::Began) {
        firstPoint = touch.position;
        xAngTemp = xAngle;
        yAngTemp = yAngle;
    } else if (touch.phase == TouchPhase::Moved) {
        secondPoint = touch.position;
        // On a screen 1080 wide, a drag of 540 to the right adds 540 * 180 / 1080 = 90 degrees to
        // the angle held at Began.
        const DeviceFacts& screen = engine().device().facts();
        xAngle = xAngTemp +
                 (secondPoint.x - firstPoint.x) * 180.0f / static_cast<float>(screen.screenWidth);
        // Screen rows count downward here, so a drag up is a fall in y.
        yAngle = yAngTemp +
                 (secondPoint.y - firstPoint.y) * 90.0f / static_cast<float>(screen.screenHeight);
        FollowPlayer::instance.call("offset", [this](FollowPlayer& rig) {
            rig.offset.x = yAngle;
            rig.offset.y = xAngle;
        });
        showCanvas(false);
    }
}

}  // namespace nm
