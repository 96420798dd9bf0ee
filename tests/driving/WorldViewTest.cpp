/*
 * Runs the gameplay scene and reads back the view that the updater builds for the renderer: road
 * segments, cars, environment and camera. The tests compare this view with the objects it is taken
 * from, such as the road pool, the traffic spawner and the player's car. Time has to run before
 * reading, so that traffic is out and the camera is in place.
 */
#include <gtest/gtest.h>

#include "driving/FollowPlayer.h"
#include "driving/GameplayFixture.h"
#include "driving/VehicleCatalog.h"
#include "driving/WorldViewUpdater.h"
#include "packages/traffic/RoadPool.h"
#include "packages/traffic/TrafficSpawner.h"
#include "platform/Camera.h"

namespace nm {
namespace {

struct RendererView : test::GameplayTest {
    const WorldView& view() {
        return object("WorldView").getComponent<WorldViewUpdater>()->current();
    }
};

TEST_F(RendererView, ShowsTheRoadTheCarsAndTheStage) {
    selectMode(2);
    store.setInt("SelectedModeIndex", 1);
    store.setInt("CurrentStageSelected", 2);
    // Vehicle 5 is entry 4 of the catalog, whose body color the player's car must have.
    store.setInt("CurrentVehicle", 5);
    load(true);
    run(20.0);
    const WorldView& v = view();

    ASSERT_EQ(v.road.size(), RoadPool::instance.get()->segments().size());
    EXPECT_TRUE(v.road.front().twoWay);
    const float carZ = handler()->gameObject().position().z;
    // Together these place the car between the start of the first segment and the end of the last.
    EXPECT_LE(v.road.front().startZ, carZ);
    EXPECT_GT(v.road.back().startZ + v.road.back().length, carZ);

    ASSERT_FALSE(v.cars.empty());
    const WorldCar& player = v.cars.front();
    EXPECT_TRUE(player.isPlayer);
    EXPECT_EQ(player.color, VehicleCatalog::shipped().vehicles[4].bodyColor);
    // The player's car comes first, followed by the active traffic; pooled cars that are inactive
    // are left out.
    EXPECT_EQ(v.cars.size(),
              1u + static_cast<size_t>(TrafficSpawner::instance.get()->activeCount()));
    // On a two-way road at least one traffic car must face the camera; which one does not matter.
    bool oncoming = false;
    for (size_t i = 1; i < v.cars.size(); ++i) {
        EXPECT_FALSE(v.cars[i].isPlayer);
        oncoming = oncoming || v.cars[i].facingCamera;
    }
    EXPECT_TRUE(oncoming);

    EXPECT_EQ(v.environment.scenery, Scenery::Desert);
    EXPECT_FALSE(v.environment.snow);
    EXPECT_EQ(v.environment.skyHorizon, (Color{0.98f, 0.86f, 0.66f, 1.0f}));
}

// The camera hangs behind and above the car and orbits with the rig.
TEST_F(RendererView, TheCameraIsTheRigs) {
    selectLevel(2);
    load(true);
    run(10.0);
    ASSERT_TRUE(view().camera);
    // This is a copy, so it has to be read again after more frames have run.
    WorldCamera camera = *view().camera;
    const Vec3 car = handler()->gameObject().position();
    // The car drives toward larger z, so behind it means a smaller z.
    EXPECT_LT(camera.position.z, car.z - 3.0f);
    EXPECT_GT(camera.position.y, 1.0f);
    EXPECT_GT(camera.pitch, 0.0f);
    EXPECT_EQ(camera.farClip, 300.0f);
    EXPECT_EQ(camera.layerCullDistances[10], 180.0f);

    // Dragged half way round, the rig shows the car from in front.
    FollowPlayer::instance.get()->offset.y = 180.0f;
    // The rig gets three seconds to come round before its new position is read.
    run(3.0);
    camera = *view().camera;
    EXPECT_GT(camera.position.z, handler()->gameObject().position().z + 3.0f);
    EXPECT_NEAR(camera.yaw, 180.0f, 1.0f);
}

}  // namespace
}  // namespace nm
