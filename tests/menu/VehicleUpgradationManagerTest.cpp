/*
 * Checks the upgrade levels of the garage's vehicles: their first-run values, prices, limits and
 * display. The tests act through the upgrades and garage components of GarageTest and compare the
 * store, the texts and the bars. Store keys and vehicleCredentials count vehicles from 0, while
 * ChangeVehicleDirect() counts from 1, so vehicle 4 is found under key(3, ...).
 */
#include <gtest/gtest.h>

#include "menu/GarageFixture.h"
#include "platform/Debug.h"

namespace nm {
namespace {

using test::GarageTest;

std::string key(int index, const char* attribute) {
    // key(3, "Brake") gives "Vehicle3BrakeLvl".
    return "Vehicle" + std::to_string(index) + attribute + "Lvl";
}

TEST_F(GarageTest, AFreshInstallStartsEachVehicleAtItsFirstRunLevelsOnce) {
    start();
    const int firstRun[] = {1, 3, 6, 9, 12, 15, 18, 21};
    for (int i = 0; i < 8; ++i) {
        for (const char* a : {"Speed", "Brake", "Handling"}) {
            EXPECT_EQ(store.getInt(key(i, a)), firstRun[i]) << key(i, a);
        }
    }
    // Marks the first-run levels as written, so a later ReadVehiclesData() keeps the stored ones.
    EXPECT_EQ(store.getInt("HasSetCrendetials"), 1);

    open();
    for (const char* a : {"Speed", "Brake", "Handling"}) {
        const std::string name(a);
        // A level is displayed times five and priced at 250 times itself: level 1 reads "5 /" and
        // costs 250, and vehicle 4 at level 9 reads "45 /" and costs 2250.
        EXPECT_EQ(label("CurrentLvl" + name + "Text"), "5 /");
        EXPECT_EQ(label("Increase" + name + "LVLPrice"), "250");
    }
    EXPECT_EQ(label("MaxLvlSpeedText"),
              std::to_string(upgrades->vehicleCredentials[0].MaxLvlSpeed * 5));
    // A bar is filled by level over a fixed divisor for its attribute: 64 for brake, 68 for
    // handling and 70 for speed.
    EXPECT_FLOAT_EQ(fill("CurrentLvlBrakeBar"), 1.0f / 64.0f);
    EXPECT_FLOAT_EQ(fill("MaxLvlHandlingBar"),
                    upgrades->vehicleCredentials[0].MaxLvlHandling / 68.0f);
    garage->ChangeVehicleDirect(4);
    for (const char* a : {"Speed", "Brake", "Handling"}) {
        const std::string name(a);
        EXPECT_EQ(label("CurrentLvl" + name + "Text"), "45 /");
        EXPECT_EQ(label("Increase" + name + "LVLPrice"), "2250");
    }

    // A later visit reads what was bought instead of starting again.
    store.setInt(key(0, "Speed"), 4);
    upgrades->ReadVehiclesData();
    EXPECT_EQ(upgrades->vehicleCredentials[0].CurrentSpeedLvl, 4);
    EXPECT_EQ(store.getInt(key(0, "Speed")), 4);
}

TEST_F(GarageTest, EachUpgradeCostsTwoHundredFiftyTimesItsLevel) {
    start();
    open();
    // Exactly the price of the step from level 1, so a balance equal to the price is enough.
    store.setInt("Coins", 250);
    upgrades->IncreaseSpeedLevel();
    // The default of -1 tells a stored balance of 0 from a missing key.
    EXPECT_EQ(store.getInt("Coins", -1), 0);
    EXPECT_EQ(store.getInt(key(0, "Speed")), 2);
    EXPECT_EQ(label("CurrentLvlSpeedText"), "10 /");
    EXPECT_EQ(label("IncreaseSpeedLVLPrice"), "500");
    EXPECT_FLOAT_EQ(fill("CurrentLvlSpeedBar"), 2.0f / 70.0f);

    // Not covered: nothing changes and the menu says so.
    upgrades->IncreaseSpeedLevel();
    EXPECT_TRUE(shown("NotEnoughCoinsPanel"));
    EXPECT_EQ(store.getInt(key(0, "Speed")), 2);
    EXPECT_EQ(upgrades->vehicleCredentials[0].CurrentSpeedLvl, 2);

    // Brake and handling keep their own levels; vehicle 4 starts at 9, so its step costs 2250.
    garage->ChangeVehicleDirect(4);
    // Pays for one brake step and one handling step, each from level 9, and leaves nothing over.
    store.setInt("Coins", 2250 + 2250);
    upgrades->IncreaseBrakeLevel();
    upgrades->IncreaseHandlingLevel();
    EXPECT_EQ(store.getInt("Coins", -1), 0);
    EXPECT_EQ(store.getInt(key(3, "Brake")), 10);
    EXPECT_EQ(store.getInt(key(3, "Handling")), 10);
    EXPECT_EQ(store.getInt(key(3, "Speed")), 9);
    EXPECT_EQ(label("IncreaseBrakeLVLPrice"), "2500");
}

TEST_F(GarageTest, AtTheMaximumTheUpgradeIsHiddenAndChargesNothing) {
    const int maxSpeed = 8, maxBrake = 6;
    // The levels below are built on these two limits, so a changed catalog stops the test here.
    ASSERT_EQ(VehicleCatalog::shipped().vehicles[0].maxSpeedLvl, maxSpeed);
    ASSERT_EQ(VehicleCatalog::shipped().vehicles[0].maxBrakeLvl, maxBrake);
    // Makes the read below take the stored levels; without the mark it would write the first-run
    // levels over them.
    store.setInt("HasSetCrendetials", 1);
    store.setInt(key(0, "Speed"), maxSpeed);
    // One below the limit, so a single upgrade reaches it.
    store.setInt(key(0, "Brake"), maxBrake - 1);
    upgrades->ReadVehiclesData();  // as a later visit finds them
    start();
    open();
    EXPECT_TRUE(shown("MaxSpeedLvlReached"));
    EXPECT_FALSE(shown("IncreasesSpeedLvlReached"));
    EXPECT_FALSE(shown("MaxBrakeLvlReached"));
    EXPECT_TRUE(shown("IncreasesBrakeLvlReached"));

    store.setInt("Coins", 10000);
    upgrades->IncreaseSpeedLevel();
    EXPECT_EQ(store.getInt("Coins"), 10000);
    EXPECT_EQ(store.getInt(key(0, "Speed")), maxSpeed);
    upgrades->IncreaseBrakeLevel();
    // The step from level 5 costs 1250 and leaves 8750. It also reaches level 6, so the brake's
    // upgrade gives way to the maximum notice.
    EXPECT_EQ(store.getInt("Coins"), 10000 - 250 * (maxBrake - 1));
    EXPECT_TRUE(shown("MaxBrakeLvlReached"));
    EXPECT_FALSE(shown("IncreasesBrakeLvlReached"));

    // A maximum equal to its divisor fills the bar.
    upgrades->maximumlevelSpeed = static_cast<float>(maxSpeed);
    // Draws the bars again with the new divisor: 8 / 8 = 1.
    upgrades->SetVehicleCredentials(1);
    EXPECT_FLOAT_EQ(fill("MaxLvlSpeedBar"), 1.0f);
}

TEST_F(GarageTest, AMissingPriceTextStopsThePricesAfterIt) {
    LogCapture log;
    // Cleared before start(), so every display of the prices meets the missing text.
    upgrades->IncreaseBrakeLVLPrice = nullptr;
    start();
    garage->ChangeVehicleDirect(2);
    EXPECT_EQ(label("IncreaseSpeedLVLPrice"), "750");
    // Prices are shown in the order speed, brake, handling, so handling stays blank although its
    // price of 250 * 3 = 750 is still worked out.
    EXPECT_EQ(label("IncreaseHandlingLVLPrice"), "");
    EXPECT_EQ(upgrades->nextHandlingLvlIncPrice, 750);
    EXPECT_TRUE(log.contains("IncreaseBrakeLVLPrice is NULL: the prices after it are not shown"));
}

}  // namespace
}  // namespace nm
