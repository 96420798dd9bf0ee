/*
 * Drives the player's car through its VehicleController and checks top speed, nitro, braking, lane
 * changes, road limits and freezing. The fixture builds the scene once per test, and its helpers
 * set an input, run the engine and return or leave behind a measurable result. Upgrades are tested
 * by measuring the same car before and after a change.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DrivingFixture.h"

namespace nm {
namespace {

using test::DrivingTest;

struct VehicleTest : DrivingTest {
    VehicleTest() { build(); }
    // Full throttle from a standstill for a while.
    void floor(double seconds) {
        // The order is throttle, brake, steer. The input stays set after the run, so the car keeps
        // accelerating until a test replaces it.
        car->input = {1.0f, 0.0f, 0.0f};
        run(seconds);
    }
    // Metres the car rolls from `kmh` to a stop with the brake held.
    float stoppingDistance(float kmh) {
        body->setVelocity({0.0f, 0.0f, kmh / 3.6f});
        car->input = {0.0f, 1.0f, 0.0f};
        const float from = player->position().z;
        // Longer than needed: 27.8 m/s at 9 m/s² is gone in about 3.1 s, and the stopped car adds
        // no distance.
        run(10.0);
        return player->position().z - from;
    }
    // Seconds a full-steer move from lane 1 into lane 2 takes at 100 km/h.
    double laneChangeSeconds() {
        player->transform().localPosition.x = lane(1);
        // Also clears the sideways speed left from an earlier call, so both measurements start
        // alike.
        body->setVelocity({0.0f, 0.0f, 100.0f / 3.6f});
        car->maxSpeed = 100.0f;
        car->input = {1.0f, 0.0f, 1.0f};
        double t = 0.0;
        float lean = 0.0f;
        // The 10 s limit ends the loop if the car does not reach the lane.
        while (player->position().x < lane(2) && t < 10.0) {
            run(1.0 / 60);
            t += 1.0 / 60;
            lean = std::max(lean, car->steerAngle());
        }
        EXPECT_GT(lean, 5.0f);  // the body leans into the move
        EXPECT_LT(lean, 20.0f);
        return t;
    }
};

TEST_F(VehicleTest, FullThrottleReachesTheMaximumSpeedAndAnUpgradeRaisesIt) {
    floor(30.0);
    EXPECT_NEAR(car->speed(), 160.0f, 0.5f);
    car->maxSpeed += 4 * 10.0f;
    floor(30.0);
    EXPECT_NEAR(car->speed(), 200.0f, 0.5f);
}

TEST_F(VehicleTest, NitroPullsBeyondTheTopSpeedAndTheCarEasesBackAfter) {
    floor(30.0);
    car->useNOS = true;
    floor(20.0);
    EXPECT_NEAR(car->speed(), 220.0f, 0.5f);
    car->useNOS = false;
    // After 2 s the extra speed is still fading; 4 s later the car is back at 160.
    floor(2.0);
    EXPECT_GT(car->speed(), 165.0f);
    floor(4.0);
    EXPECT_NEAR(car->speed(), 160.0f, 0.5f);
}

TEST_F(VehicleTest, BrakingAssistanceStopsTheCarSooner) {
    const float stock = stoppingDistance(100.0f);
    car->highwayBrakingAssistance = 5.0f;
    const float upgraded = stoppingDistance(100.0f);
    EXPECT_NEAR(stock, 43.0f, 1.5f);  // v² / 2a at 9 m/s²
    EXPECT_LT(upgraded, stock * 0.6f);
    EXPECT_NEAR(car->speed(), 0.0f, 1e-3f);
}

TEST_F(VehicleTest, SteeringAssistanceChangesLanesSooner) {
    const double stock = laneChangeSeconds();
    car->highwaySteeringAssistance = 6.0f;
    const double upgraded = laneChangeSeconds();
    EXPECT_LT(stock, 1.2);
    EXPECT_LT(upgraded, stock * 0.8);
}

TEST_F(VehicleTest, TheCarStaysOnTheRoad) {
    floor(5.0);
    car->input.steer = -1.0f;
    run(5.0);
    EXPECT_GE(player->position().x, car->minX - 0.1f);
    // Half the road is 7.2 m and half the car 0.95 m, so the centre stops at -6.25, with the car's
    // side on the edge.
    EXPECT_NEAR(car->minX, -(7.2f - 0.95f), 1e-4f);
}

TEST_F(VehicleTest, AFrozenCarIgnoresItsInput) {
    body->setKinematic(true);
    floor(3.0);
    EXPECT_FLOAT_EQ(player->position().z, 0.0f);
    body->setKinematic(false);
    floor(3.0);
    EXPECT_GT(car->speed(), 50.0f);
}

}  // namespace
}  // namespace nm
