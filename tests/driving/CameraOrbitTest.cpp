#include <gtest/gtest.h>

#include "driving/CameraFollowScript.h"
#include "driving/FollowPlayer.h"
#include "driving/GameplayFixture.h"
#include "platform/TouchInput.h"

namespace nm {
namespace {

// A 1920 x 1080 screen; the road shows through the middle of it.
struct CameraOrbit : test::GameplayTest {
    void SetUp() override {
        selectLevel(2);
        load();
        untilDriving();
        rig = FollowPlayer::instance.get();
        orbit = CameraFollowScript::instance.get();
    }
    // One frame of the fingers: what they did, then the frame.
    template <class Fn>
    void fingers(Fn&& act) {
        engine.touches().beginFrame();
        act(engine.touches());
        frames(1);
    }
    void drag(int finger, Vec2 from, Vec2 to) {
        fingers([&](TouchInput& t) { t.press(finger, from); });
        fingers([&](TouchInput& t) { t.move(finger, to); });
    }

    FollowPlayer* rig = nullptr;
    CameraFollowScript* orbit = nullptr;
};

TEST_F(CameraOrbit, ADragAcrossTheWidthTurnsTheRigHalfWayRound) {
    const float restPitch = rig->offset.x;
    drag(0, {400.0f, 500.0f}, {400.0f + 1920.0f * 0.5f, 500.0f});
    EXPECT_FLOAT_EQ(rig->offset.y, 90.0f);
    EXPECT_FLOAT_EQ(rig->offset.x, restPitch);
    EXPECT_FALSE(visible("GameplayCanvasParent")) << "the display clears while dragging";
    fingers([](TouchInput& t) { t.release(0, {1360.0f, 500.0f}); });
    fingers([](TouchInput&) {});
    EXPECT_TRUE(visible("GameplayCanvasParent"));

    // The next drag carries on from where the last one left the rig.
    drag(0, {1000.0f, 500.0f}, {1000.0f + 960.0f, 500.0f});
    EXPECT_FLOAT_EQ(rig->offset.y, 180.0f);
}

// A tenth of the height is 9 degrees: down tilts the view down, up lifts it, as far as the
// rig allows.
TEST_F(CameraOrbit, ADragUpOrDownTiltsWithinTheRigsLimits) {
    const float restPitch = rig->offset.x;
    drag(0, {960.0f, 500.0f}, {960.0f, 500.0f + 108.0f});
    EXPECT_FLOAT_EQ(rig->offset.x, restPitch + 9.0f);
    fingers([](TouchInput& t) { t.release(0, {960.0f, 608.0f}); });
    fingers([](TouchInput&) {});

    drag(0, {960.0f, 700.0f}, {960.0f, 700.0f - 216.0f});
    EXPECT_FLOAT_EQ(orbit->yAngle, restPitch + 9.0f - 18.0f);
    EXPECT_EQ(rig->offset.x, static_cast<float>(rig->low));
}

TEST_F(CameraOrbit, TwoFingersOrTheControlsNeverOrbit) {
    const Vec3 before = rig->offset;
    fingers([](TouchInput& t) {
        t.press(0, {400.0f, 500.0f});
        t.press(1, {1400.0f, 500.0f});
    });
    fingers([](TouchInput& t) {
        t.move(0, {1200.0f, 300.0f});
        t.move(1, {1800.0f, 300.0f});
    });
    EXPECT_EQ(rig->offset, before);
    EXPECT_TRUE(visible("GameplayCanvasParent"));
    fingers([](TouchInput& t) {
        t.release(0, {1200.0f, 300.0f});
        t.release(1, {1800.0f, 300.0f});
    });

    // A finger on the brake brakes; it does not look around.
    fingers([](TouchInput&) {});
    drag(0, {1540.0f, 940.0f}, {1600.0f, 900.0f});
    EXPECT_EQ(rig->offset, before);
    EXPECT_TRUE(visible("GameplayCanvasParent"));
}

}  // namespace
}  // namespace nm
