#include <gtest/gtest.h>

#include "packages/DrivingFixture.h"
#include "packages/traffic/ChaseCamera.h"
#include "packages/traffic/CrashEffects.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/Mixer.h"

namespace nm {
namespace {

// Every hard collision is heard and felt, whether or not it counts as a hit.
struct CrashEffectsTest : test::DrivingTest {
    void SetUp() override {
        Setup setup;
        setup.wire = [this] {
            camera = &engine.world().create("Camera").addComponent<ChaseCamera>();
            auto& effects = player->addComponent<CrashEffects>();
            auto& sound = engine.world().create("CrashSound", player).addComponent<AudioSource>();
            sound.clip = ClipSynth::crash();
            effects.sound = &sound;
            effects.camera = camera;
        };
        build(setup);
    }
    // Runs the player into a car just ahead, then clears it off the road.
    void runInto(float playerKmh, float carKmh) {
        cruise(playerKmh, lane(1));
        TrafficVehicle& car = carAhead(1, 6.0f, carKmh);
        run(0.3);
        car.gameObject().setActive(false);
    }
    size_t voices() { return engine.audio().mixer().voiceCount(); }

    ChaseCamera* camera = nullptr;
};

TEST_F(CrashEffectsTest, AHardCollisionSoundsAndShakesEvenBeforeHitsCount) {
    const size_t quiet = voices();
    runInto(100.0f, 60.0f);  // in the first 5 s after the spawn: no hit counts
    EXPECT_EQ(handler->HitCount, 0);
    EXPECT_GT(voices(), quiet);
    EXPECT_TRUE(camera->shaking());
    run(1.0);
    EXPECT_FALSE(camera->shaking()) << "the jolt dies away";
}

TEST_F(CrashEffectsTest, ASoftTouchDoesNothing) {
    const size_t quiet = voices();
    runInto(66.0f, 60.0f);
    EXPECT_EQ(voices(), quiet);
    EXPECT_FALSE(camera->shaking());
}

}  // namespace
}  // namespace nm
