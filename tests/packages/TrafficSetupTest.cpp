/*
 * Checks how a run is set up from stored choices and how the road, traffic and camera then keep up
 * with the player. Anything read at the start, such as stored indexes, spawn point or callbacks,
 * is put in place before build returns, either in the store or in the wire hook. The traffic tests
 * work on a pool of cars of which the density puts a share on the road. Long drives at a fixed
 * speed then show that segments and cars are moved along with the player.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "DrivingFixture.h"
#include "packages/traffic/ChaseCamera.h"

namespace nm {
namespace {

using test::DrivingTest;

struct ModeCase {
    // Empty means the key is not written at all, which is a different case from a stored 0.
    std::optional<int> stored;
    TrafficMode mode;
    bool twoWay;
    float timeLeft;
};

class TrafficModeTest : public DrivingTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(TrafficModeTest, TheModeComesFromTheStoredIndex) {
    Setup setup;
    setup.storedMode = GetParam().stored;
    build(setup);
    EXPECT_EQ(hub->trafficMode, GetParam().mode);
    EXPECT_EQ(hub->roadLayout.twoWay, GetParam().twoWay);
    EXPECT_EQ(handler->mode, GetParam().mode);
    EXPECT_FLOAT_EQ(handler->timeLeft, GetParam().timeLeft);
}

INSTANTIATE_TEST_SUITE_P(Modes, TrafficModeTest,
                         ::testing::Values(ModeCase{std::nullopt, TrafficMode::OneWay, false, 0.0f},
                                           ModeCase{0, TrafficMode::OneWay, false, 0.0f},
                                           ModeCase{1, TrafficMode::TwoWay, true, 0.0f},
                                           ModeCase{2, TrafficMode::TimeAttack, false, 60.0f},
                                           ModeCase{3, TrafficMode::Bomb, false, 0.0f}));

TEST_F(DrivingTest, AnUnknownModeDrivesOneWay) {
    LogCapture log;
    Setup setup;
    setup.storedMode = 7;
    build(setup);
    EXPECT_EQ(hub->trafficMode, TrafficMode::OneWay);
    EXPECT_TRUE(log.contains("Unknown traffic mode 7: one-way traffic used"));
}

TEST_F(DrivingTest, TheSceneStartSpawnsThePlayerAtItsSpawnPointAndShowsTheCanvas) {
    std::vector<std::string> spawned;
    // Subscribed before build, because the spawn is announced during the scene's first frame. The
    // callback refers to a local vector, so it is removed again as soon as build returns.
    const int listener = PlayerVehicleHandler::onPlayerSpawned.subscribe(
        [&](PlayerVehicleHandler& h) { spawned.push_back(h.gameObject().name()); });
    Setup setup;
    setup.wire = [this] {
        GameObject& point = engine.world().create("SpawnPoint");
        point.transform().localPosition = {5.4f, 0.0f, 120.0f};
        hub->spawnPoint = &point;
        hub->gameplayCanvas = &engine.world().createUI("GameplayCanvas");
        // Starts hidden, so the later check proves that the scene start turned it on.
        hub->gameplayCanvas->setActive(false);
    };
    build(setup);
    PlayerVehicleHandler::onPlayerSpawned.unsubscribe(listener);
    EXPECT_TRUE(player->activeInHierarchy());
    EXPECT_EQ(player->position(), (Vec3{5.4f, 0.0f, 120.0f}));
    EXPECT_TRUE(hub->gameplayCanvas->activeSelf());
    EXPECT_EQ(spawned, std::vector<std::string>{"PlayerVehicle"});
    EXPECT_EQ(PlayerVehicleHandler::instance.get(), handler);
    hub->enableGameplayCanvas(false);
    EXPECT_FALSE(hub->gameplayCanvas->activeSelf());
}

TEST_F(DrivingTest, WithoutASpawnPointThePlayerStartsInItsOwnFirstLane) {
    build(TrafficMode::TwoWay);
    // On a two-way road lanes 0 and 1 carry oncoming traffic, which makes lane 2, at x = 1.8, the
    // first on the player's side.
    EXPECT_FLOAT_EQ(player->position().x, lane(2));
    EXPECT_FLOAT_EQ(player->position().z, 0.0f);
}

TEST_F(DrivingTest, AMissingPlayerIsLoggedAndSkipped) {
    LogCapture log;
    Setup setup;
    // The hook runs after build has assigned the player, so this clears the link. The car object
    // itself still exists and stays inactive because nothing spawns it.
    setup.wire = [this] { hub->player = nullptr; };
    build(setup);
    EXPECT_TRUE(log.contains("GameplayModeHandler has no player vehicle: nothing spawned"));
    EXPECT_FALSE(player->activeSelf());
}

struct StageCase {
    std::optional<int> stored;
    int stage;
    const char* roadSet;
};

class RoadStageTest : public DrivingTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(RoadStageTest, TheRoadSetFollowsTheStoredStage) {
    if (GetParam().stored) store.setInt(RoadPool::CURRENT_STAGE_SELECTED_PP, *GetParam().stored);
    std::vector<int> created;
    Setup setup;
    // The road set is made when the scene starts, so the callback has to be in place by then.
    // Collecting the stages in a list shows a second creation as well as a wrong one.
    setup.wire = [&] { road->onRoadCreated = [&](int stage) { created.push_back(stage); }; };
    build(setup);
    run(1.0);
    EXPECT_EQ(road->stage, GetParam().stage);
    EXPECT_EQ(created, std::vector<int>{GetParam().stage});
    ASSERT_NE(road->roadSet(), nullptr);
    EXPECT_EQ(road->roadSet()->name(), GetParam().roadSet);
    EXPECT_EQ(engine.world().findAll("RoadPool/" + std::string(GetParam().roadSet)).size(), 1u);
}

// An unset stage and an index with no road set, such as 9, both end up as stage 1.
INSTANTIATE_TEST_SUITE_P(Stages, RoadStageTest,
                         ::testing::Values(StageCase{std::nullopt, 1, "CityRoad"},
                                           StageCase{0, 0, "ForestRoad"},
                                           StageCase{1, 1, "CityRoad"},
                                           StageCase{2, 2, "DesertRoad"},
                                           StageCase{9, 1, "CityRoad"}));

TEST_F(DrivingTest, TheRoadRunsOnAheadOfThePlayer) {
    build();
    cruise(180.0f);
    run(40.0);  // 2 km
    const float z = player->position().z;
    // Starting values beyond any position on this drive, so the first segment replaces both.
    float first = 1e9f;
    float last = -1e9f;
    for (GameObject* segment : road->segments()) {
        first = std::min(first, segment->position().z);
        last = std::max(last, segment->position().z + road->segmentLength);
    }
    // Together these say that the road reaches from behind the player to at least 300 m ahead. The
    // count of six after 2 km shows that segments are moved forward rather than added.
    EXPECT_LE(first, z - road->keepBehind + 1.0f);
    EXPECT_GE(last, z + 300.0f);
    EXPECT_EQ(road->segments().size(), 6u);
}

struct TrafficTest : DrivingTest {
    void buildTraffic(TrafficMode mode, float density) {
        Setup setup;
        setup.storedMode = static_cast<int>(mode);
        setup.density = density;
        setup.seed = 9;
        build(setup);
    }
    std::vector<TrafficVehicle*> onRoad() const {
        std::vector<TrafficVehicle*> cars;
        for (TrafficVehicle* car : spawner->vehicles()) {
            // The pool lists hidden cars too; the order kept here is the pool's own.
            if (car->gameObject().activeSelf()) cars.push_back(car);
        }
        return cars;
    }
    // Every car within the spawner's range and no two cars of a lane too close.
    void expectSpreadAhead() {
        const float z = player->position().z;
        auto cars = onRoad();
        for (TrafficVehicle* car : cars) {
            const float dz = car->gameObject().position().z - z;
            EXPECT_GE(dz, -spawner->behindDistance - 1.0f);
            // The limits carry slack, here 61 m beyond the range, because cars need not sit
            // exactly on the edge when they are placed or when the run stops.
            EXPECT_LE(dz, spawner->aheadDistance + 61.0f);
            for (TrafficVehicle* other : cars) {
                if (other == car || other->lane != car->lane) continue;
                EXPECT_GE(
                    std::abs(other->gameObject().position().z - car->gameObject().position().z),
                    spawner->minimumGap - 2.0f);
            }
        }
    }
};

TEST_F(TrafficTest, TheDensityDecidesHowMuchOfThePoolIsOnTheRoad) {
    buildTraffic(TrafficMode::OneWay, 0.5f);
    EXPECT_EQ(spawner->vehicles().size(), 60u);
    // The share is density times pool size: 60 * 0.5 = 30, and 60 * 0.25 = 15 after the change
    // below.
    EXPECT_EQ(spawner->activeCount(), 30);
    expectSpreadAhead();
    spawner->density = 0.25f;
    player->getComponent<BoxCollider>()->setTrigger(true);  // out of the cars' way
    cruise(150.0f, lane(1));
    // The lower density is checked after 2.5 km of driving, which gives the surplus cars time to
    // fall out of range and leave the road.
    run(60.0);
    EXPECT_EQ(spawner->activeCount(), 15);
}

TEST_F(TrafficTest, TrafficKeepsAroundThePlayerAsItDrives) {
    buildTraffic(TrafficMode::TwoWay, 0.5f);
    for (TrafficVehicle* car : onRoad()) {
        const bool oncoming = car->gameObject().position().x < 0.0f;
        EXPECT_EQ(car->direction, oncoming ? -1 : 1);
        // The velocity has to agree with the side of the road from the start, before the player
        // has moved off.
        EXPECT_EQ(car->rigidbody()->velocity().z < 0.0f, oncoming);
    }
    player->getComponent<BoxCollider>()->setTrigger(true);  // out of the cars' way
    cruise(150.0f, lane(2));
    run(72.0);  // 3 km
    EXPECT_EQ(spawner->activeCount(), 30);
    expectSpreadAhead();
}

TEST_F(TrafficTest, FrozenTrafficStaysWhereTheRunLeftIt) {
    buildTraffic(TrafficMode::OneWay, 0.5f);
    std::vector<Vec3> before;
    for (TrafficVehicle* car : onRoad()) {
        // A kinematic body is not moved by physics, so from here on just the spawner could shift
        // these cars.
        car->rigidbody()->setKinematic(true);
        before.push_back(car->gameObject().position());
    }
    player->getComponent<BoxCollider>()->setTrigger(true);
    cruise(200.0f, lane(1));
    // At 200 km/h the player covers about 1.1 km, far enough to leave cars behind that would
    // otherwise be placed ahead again.
    run(20.0);
    std::vector<Vec3> after;
    for (TrafficVehicle* car : onRoad()) after.push_back(car->gameObject().position());
    EXPECT_EQ(after, before);
}

TEST_F(TrafficTest, AnUnknownLaneGetsNoCar) {
    buildTraffic(TrafficMode::OneWay, 0.0f);
    LogCapture log;
    // Lanes count from 0, so on this four-lane road 4 is one past the last. The caller gets null
    // and must check for it.
    EXPECT_EQ(spawner->spawnAt(4, 50.0f), nullptr);
    EXPECT_TRUE(log.contains("TrafficSpawner: no lane 4"));
}

TEST_F(DrivingTest, TheChaseCameraRidesBehindAndWidensForTheNitro) {
    ChaseCamera* camera = nullptr;
    Setup setup;
    setup.wire = [&] { camera = &engine.world().create("Camera").addComponent<ChaseCamera>(); };
    build(setup);
    cruise(100.0f, lane(1));
    run(1.0);
    const Vec3 car = player->position();
    const Vec3 at = camera->gameObject().position();
    EXPECT_NEAR(at.z, car.z - camera->distance, 0.5f);
    EXPECT_FLOAT_EQ(at.y, camera->height);
    EXPECT_NEAR(at.x, car.x, 0.01f);
    // This is the target; the current value eases towards it. After 0.25 s it lies between 55 and
    // 70, and after 2 s more it is within 0.1 of 70.
    camera->fieldOfView = 70.0f;
    run(0.25);
    EXPECT_GT(camera->currentFieldOfView(), 55.0f);
    EXPECT_LT(camera->currentFieldOfView(), 70.0f);
    run(2.0);
    EXPECT_NEAR(camera->currentFieldOfView(), 70.0f, 0.1f);
}

}  // namespace
}  // namespace nm
