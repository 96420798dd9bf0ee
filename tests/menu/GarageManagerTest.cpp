/*
 * Drives the garage through its public calls and checks both what is on display and what the store
 * holds. Ownership lives in one VehicleLock key per vehicle and the selection in CurrentVehicle;
 * browsing touches neither, while buying and ad rewards write both. UnlockVehicles() reads the
 * lock keys and updates the locks and select buttons to match, so a test that writes those keys
 * itself has to call it afterwards. Rewards are run directly by their code, which stands for an ad
 * watched to its end.
 */
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/RewardGrants.h"
#include "menu/GarageFixture.h"
#include "platform/Debug.h"

namespace nm {
namespace {

using test::GarageTest;

TEST_F(GarageTest, AFreshInstallOwnsVehicleOneOnlyUntilEveryVehicleIsOwned) {
    start();
    // Buy buttons are left for vehicles 5 to 8. Vehicle 1 is free, and 2 to 4 are won through ads,
    // as the reward codes 17 to 19 show further down.
    EXPECT_EQ(pattern("BuyVehicle"), "....1111");
    // The first lock refresh, which the main menu runs when it starts.
    garage->UnlockVehicles();
    EXPECT_EQ(store.getInt("VehicleLock1"), 1);
    open();
    for (const char* lock : {"VehicleLock", "VehicleLockImage", "VehicleLockSlider"}) {
        EXPECT_EQ(pattern(lock), ".1111111") << lock;
    }
    EXPECT_EQ(pattern("SelectVehicle"), "1.......");
    EXPECT_TRUE(shown("VehicleUpgradeBar"));

    // Seven owned vehicles are not enough: the unlockCar key must not even exist until the eighth
    // is owned.
    for (int n = 2; n <= 7; ++n) store.setInt("VehicleLock" + std::to_string(n), 1);
    garage->UnlockVehicles();
    EXPECT_EQ(pattern("SelectVehicle"), "1111111.");
    EXPECT_FALSE(store.hasKey("unlockCar"));
    store.setInt("VehicleLock8", 1);
    garage->UnlockVehicles();
    EXPECT_EQ(pattern("VehicleLock"), "........");
    EXPECT_EQ(store.getInt("unlockCar"), 1);
}

TEST_F(GarageTest, UnlockAllOwnsEveryVehicle) {
    start();
    // No refresh is called afterwards, so this one call has to write the eight keys and update the
    // display too.
    garage->UnlockAllVehicles();
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(store.getInt("VehicleLock" + std::to_string(n)), 1);
    EXPECT_EQ(pattern("VehicleLockSlider"), "........");
    EXPECT_EQ(pattern("SelectVehicle"), "11111111");
    EXPECT_EQ(store.getInt("unlockCar"), 1);
}

TEST_F(GarageTest, BrowsingWrapsBothWaysAndNeverChangesTheSelection) {
    start();
    open();
    EXPECT_EQ(pattern("Vehicle"), "1.......");
    // Stepping back from vehicle 1 lands on 8, and the step forward from 8 further down returns to
    // 1.
    garage->ChangeVehicle(-1);
    EXPECT_EQ(garage->currentVehicle, 8);
    EXPECT_EQ(pattern("Vehicle"), ".......1");
    EXPECT_EQ(pattern("VehiclePanel"), ".......1");
    // The upgrade bar is for owned vehicles, so it goes away on vehicle 8 and returns on vehicle
    // 1.
    EXPECT_FALSE(shown("VehicleUpgradeBar"));
    EXPECT_EQ(upgrades->CurrentVehicle, 8);
    garage->ChangeVehicle(1);
    EXPECT_EQ(pattern("Vehicle"), "1.......");
    EXPECT_TRUE(shown("VehicleUpgradeBar"));
    garage->ChangeVehicle(1);
    EXPECT_EQ(garage->currentVehicle, 2);
    // Checked by the key's absence, since a default value could hide a write.
    EXPECT_FALSE(store.hasKey("CurrentVehicle"));

    EXPECT_EQ(pattern("SelectedMark"), "1.......") << "vehicle 1 is the selection until another";
    // Stores the vehicle that is on display, which is 2 after the browsing above, and moves the
    // mark to it.
    garage->SetVehiclePlayerPref();
    EXPECT_EQ(store.getInt("CurrentVehicle"), 2);
    EXPECT_EQ(pattern("SelectedMark"), ".1......");
    // Browses on to vehicle 3 without selecting it; opening the garage again has to go back to the
    // stored 2.
    garage->ChangeVehicle(1);
    open();
    EXPECT_EQ(garage->currentVehicle, 2);
    EXPECT_EQ(pattern("Vehicle"), ".1......");
}

TEST_F(GarageTest, AStoredSelectionWithoutAVehicleOpensVehicleOne) {
    start();
    LogCapture log;
    // The catalog has eight vehicles, so 9 is the first number past its end.
    store.setInt("CurrentVehicle", 9);
    open();
    EXPECT_EQ(garage->currentVehicle, 1);
    EXPECT_EQ(pattern("Vehicle"), "1.......");
    EXPECT_TRUE(log.contains("CurrentVehicle 9 is not a vehicle: vehicle 1 shown"));
}

TEST_F(GarageTest, WithoutDisplayModelsTheUpgradeBarStillFollows) {
    start();
    LogCapture log;
    // An empty model list stops the display change but not the rest: the bar still hides for a
    // vehicle that is not owned, and the upgrade manager is still told about vehicle 3.
    garage->Vehicles.clear();
    garage->SetVehicle(3);
    EXPECT_TRUE(log.contains("Vehicle and Vehicle Panel are not ASSIGNED"));
    EXPECT_FALSE(shown("VehicleUpgradeBar"));
    EXPECT_EQ(upgrades->CurrentVehicle, 3);
    EXPECT_EQ(label("CurrentLvlSpeedText"), "30 /");
}

TEST_F(GarageTest, APurchaseTakesExactlyThePriceOrChangesNothing) {
    start();
    open();
    const int price = garage->VehiclePrices[4];
    // One coin short is the closest a purchase can come to passing. Coins, lock and selection must
    // all stay as they were.
    store.setInt("Coins", price - 1);
    garage->ChangeVehicleDirect(5);
    garage->BuyVehicle(5);
    EXPECT_TRUE(shown("NotEnoughCoinsPanel"));
    EXPECT_EQ(store.getInt("Coins"), price - 1);
    EXPECT_FALSE(store.hasKey("VehicleLock5"));
    EXPECT_FALSE(store.hasKey("CurrentVehicle"));
    EXPECT_FALSE(shown("VehicleUpgradeBar"));

    // The message from the refused purchase is closed by hand, so the check after the next
    // purchase tells whether a new one was opened.
    object("NotEnoughCoinsPanel").setActive(false);
    store.setInt("Coins", price);
    garage->BuyVehicle(5);
    EXPECT_FALSE(shown("NotEnoughCoinsPanel"));
    // A balance equal to the price is enough and leaves 0; the default of -1 shows that the 0 was
    // really stored.
    EXPECT_EQ(store.getInt("Coins", -1), 0);
    // A purchase also selects the vehicle and refreshes the display, so no further call is needed
    // before the checks below.
    EXPECT_EQ(store.getInt("VehicleLock5"), 1);
    EXPECT_EQ(store.getInt("CurrentVehicle"), 5);
    EXPECT_EQ(pattern("VehicleLock"), ".111.111");
    EXPECT_EQ(pattern("Vehicle"), "....1...");
    EXPECT_TRUE(shown("VehicleUpgradeBar"));
}

TEST_F(GarageTest, AdUnlocksPayOnTheirLastAdAndCountDownTheTexts) {
    start();
    open();
    EXPECT_EQ(label("txtCar3Watched"), "WATCH 2 ADS TO GET THIS CAR");
    EXPECT_EQ(label("txtCar4Watched"), "WATCH 3 ADS TO GET THIS CAR");
    garage->Car3Unlock();
    // Asking for the ad records the reward code; the vehicle itself comes later, when the reward
    // for that code is run.
    EXPECT_EQ(AdsManager::rewardType, 18);

    garage->ChangeVehicleDirect(2);
    // Vehicle 2 takes a single ad, which unlocks and selects it at once.
    EXPECT_TRUE(RewardGrants::run(17));
    EXPECT_EQ(store.getInt("VehicleLock2"), 1);
    EXPECT_EQ(store.getInt("CurrentVehicle"), 2);

    // An ad without progress texts is the one that unlocks.
    struct Ad {
        // The value expected in the store after this ad. The ad that unlocks leaves it alone:
        // vehicle 4 goes 1, 2, 2 over its three ads and vehicle 3 goes 1, 1 over its two.
        int counter;
        const char* progress = nullptr;
        const char* claim = nullptr;
    };
    const struct {
        int vehicle, code;
        const char *textName, *counterKey;
        std::vector<Ad> ads;
    } unlocks[] = {
        {3,
         18,
         "txtCar3Watched",
         "Car3TimesWatched",
         {{1, "WATCH 1 MORE VIDEO TO UNLOCK THIS CAR",
           "WATCH 1 MORE VIDEOS TO CLAIM YOUR REWARD \n THANKS"},
          {1}}},
        {4,
         19,
         "txtCar4Watched",
         "Car4TimesWatched",
         {{1, "WATCH 2 MORE VIDEOS TO UNLOCK THIS CAR",
           "WATCH 2 MORE VIDEOS TO CLAIM YOUR REWARD \n THANKS"},
          {2, "WATCH 1 MORE VIDEOS TO UNLOCK THIS CAR",
           "WATCH 1 MORE VIDEOS TO CLAIM YOUR REWARD \n THANKS"},
          {2}}},
    };
    for (const auto& u : unlocks) {
        garage->ChangeVehicleDirect(u.vehicle);
        const std::string lock = "VehicleLock" + std::to_string(u.vehicle);
        for (size_t i = 0; i < u.ads.size(); ++i) {
            const Ad& ad = u.ads[i];
            // A row such as {1} leaves both texts null, and that marks it as the unlocking ad.
            const bool unlocks = !ad.progress;
            SCOPED_TRACE("vehicle " + std::to_string(u.vehicle) + ", ad " + std::to_string(i + 1));
            EXPECT_TRUE(RewardGrants::run(u.code));
            EXPECT_EQ(store.getInt(u.counterKey), ad.counter);
            EXPECT_EQ(store.getInt(lock), unlocks ? 1 : 0);
            // The panel opened by an earlier ad is not closed by the test, so the last ad has to
            // leave it hidden.
            EXPECT_EQ(shown("GoldRewardedPanel"), !unlocks);
            if (!unlocks) {
                EXPECT_EQ(label(u.textName), ad.progress);
                EXPECT_EQ(label("GoldFromRewardedAdText"), ad.claim);
            }
        }
        EXPECT_EQ(store.getInt("CurrentVehicle"), u.vehicle);
        EXPECT_FALSE(shown(lock));
    }

    // The grants leave with the garage.
    engine.world().destroy(garage->gameObject());
    // The frame lets the destruction finish, so that the garage can take its rewards back before
    // they are looked up.
    frames(1);
    EXPECT_FALSE(RewardGrants::has(17));
    EXPECT_FALSE(RewardGrants::run(19));
}

}  // namespace
}  // namespace nm
