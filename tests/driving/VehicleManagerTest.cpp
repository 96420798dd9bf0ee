/*
 * Starts runs with different stored vehicles and upgrade levels and checks the tuning that reaches
 * the player's vehicle controller. The garage reads the selection and levels from the store during
 * load(), then shows one body and hands over the speed, braking and steering values.
 */
#include <gtest/gtest.h>

#include "driving/GameplayFixture.h"
#include "driving/VehicleCatalog.h"
#include "driving/VehicleManager.h"
#include "packages/vehicles/VehicleController.h"
#include "platform/Debug.h"

namespace nm {
namespace {

using Garage = test::GameplayTest;

TEST_F(Garage, TheChosenCarsUpgradesTuneTheController) {
    // The selection counts from 1 but the upgrade keys and the catalog count from 0, so vehicle 3
    // reads the Vehicle2 keys and vehicles[2].
    store.setInt("CurrentVehicle", 3);
    store.setInt("Vehicle2SpeedLvl", 4);
    store.setInt("Vehicle2BrakeLvl", 7);
    store.setInt("Vehicle2HandlingLvl", 2);
    // Another car's levels are not this one's.
    store.setInt("Vehicle3SpeedLvl", 30);
    selectLevel(2);
    load();
    const VehicleSpec& spec = VehicleCatalog::shipped().vehicles[2];
    const VehicleController& car = *handler()->vehicle();
    // Each speed level adds 10, so level 4 gives 40; braking and handling levels are passed on
    // unchanged.
    EXPECT_EQ(car.maxSpeed, spec.baseSpeed + 40.0f);
    EXPECT_EQ(car.highwayBrakingAssistance, 7.0f);
    EXPECT_EQ(car.highwaySteeringAssistance, 2.0f);
    EXPECT_EQ(car.sideSpeed, spec.handling);
    const VehicleManager& garage = *VehicleManager::instance.get();
    EXPECT_EQ(garage.currentVehicleSpeedLevel, 4);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(garage.AllCars[static_cast<size_t>(n - 1)]->activeSelf(), n == 3) << n;
    }
}

TEST_F(Garage, AFreshProfileDrivesTheFirstCarAtLevelOne) {
    selectLevel(1);
    load();
    // With nothing stored the level counts as 1, hence the 10.
    EXPECT_EQ(handler()->vehicle()->maxSpeed, VehicleCatalog::shipped().vehicles[0].baseSpeed + 10);
    EXPECT_EQ(handler()->vehicle()->highwayBrakingAssistance, 1.0f);
    EXPECT_TRUE(shown("Car1"));
}

TEST_F(Garage, AVehicleWithoutABodyFallsBackToTheFirst) {
    LogCapture log;
    store.setInt("CurrentVehicle", 9);
    store.setInt("Vehicle0SpeedLvl", 2);
    selectLevel(1);
    load();
    EXPECT_TRUE(log.contains("Vehicle 9 has no body: vehicle 1 used"));
    EXPECT_TRUE(shown("Car1"));
    // The fallback takes vehicle 1's levels as well as its body: level 2 adds 20.
    EXPECT_EQ(handler()->vehicle()->maxSpeed, VehicleCatalog::shipped().vehicles[0].baseSpeed + 20);
}

}  // namespace
}  // namespace nm
