/*
 * Checks the arithmetic on stored player values: experience to level and progress, the text of
 * preference keys, and spending from or adding to a balance. The functions under test keep their
 * results in the store passed to them, so the tests build a new in-memory store and compare both
 * the return value and what was written.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/Debug.h"
#include "platform/MemoryPrefStore.h"
#include "profile/PlayerLevel.h"
#include "profile/PrefKeyBuilder.h"
#include "profile/PrefKeys.h"
#include "profile/Wallet.h"

namespace nm {
namespace {

TEST(PlayerLevelTest, LevelFollowsExperience) {
    struct Case {
        int xp;
        int level;
        float progress;
    };
    // The expected level is XP / 100 held between 1 and 500, and progress is the remainder over
    // 100. So 1250 gives level 12 and 0.5, while 55055 would be level 550 but stops at 500 and
    // still shows 0.55. Negative XP gives level 1 with no progress.
    const Case cases[] = {
        {0, 1, 0.0f},       {199, 1, 0.99f},     {200, 2, 0.0f},
        {299, 2, 0.99f},    {1250, 12, 0.5f},    {49999, 499, 0.99f},
        {50000, 500, 0.0f}, {55055, 500, 0.55f}, {std::numeric_limits<int>::max(), 500, 0.47f},
        {-150, 1, 0.0f},
    };
    for (const Case& c : cases) {
        MemoryPrefStore store;
        store.setInt(PrefKeys::XP_PP, c.xp);
        EXPECT_EQ(PlayerLevel::update(store), c.level) << "XP " << c.xp;
        EXPECT_EQ(store.getInt(PrefKeys::PLAYER_LEVEL_PP), c.level) << "XP " << c.xp;
        EXPECT_FLOAT_EQ(PlayerLevel::progress(c.xp), c.progress) << "XP " << c.xp;
    }
}

TEST(PlayerLevelTest, AFreshProfileShowsLevelOne) {
    MemoryPrefStore store;
    EXPECT_EQ(PlayerLevel::text(PlayerLevel::stored(store)), "LVL - 1");
    EXPECT_EQ(PlayerLevel::update(store), 1);
    // No XP is stored here, so a 60 in the text can only come from the saved level: stored() reads
    // it and does not work it out from experience.
    store.setInt(PrefKeys::PLAYER_LEVEL_PP, 60);
    EXPECT_EQ(PlayerLevel::text(PlayerLevel::stored(store)), "LVL - 60");
}

TEST(PrefKeysTest, NumberedKeysKeepTheStoredFormat) {
    // Ownership counts vehicles from 1, upgrades from 0.
    EXPECT_EQ(PrefKeyBuilder::vehicleLock(1), "VehicleLock1");
    EXPECT_EQ(PrefKeyBuilder::vehicleLock(12), "VehicleLock12");
    EXPECT_EQ(PrefKeyBuilder::vehicleSpeedLvl(0), "Vehicle0SpeedLvl");
    EXPECT_EQ(PrefKeyBuilder::vehicleBrakeLvl(3), "Vehicle3BrakeLvl");
    EXPECT_EQ(PrefKeyBuilder::vehicleHandlingLvl(10), "Vehicle10HandlingLvl");
}

TEST(PrefKeysTest, IrregularLiteralsAreKept) {
    // Saved values are found by these exact strings, so correcting a spelling or a capital would
    // make existing data read as missing.
    EXPECT_EQ(PrefKeys::COINS_PP, "Coins");
    EXPECT_EQ(PrefKeys::FISRT_TIME_WHEN_USER_DOWNLOAD_ENTER_GAMEPLAY_PP,
              "FISRT_TIME_WHEN_user_download_enter_Gameplay");
    EXPECT_EQ(PrefKeys::HAS_SET_CRENDETIALS_PP, "HasSetCrendetials");
    EXPECT_EQ(PrefKeys::GERAGE_SCREEN_PP, "GerageScreen");
    EXPECT_EQ(PrefKeys::TIME_TRAIL_PP, "timeTrail");
    EXPECT_EQ(PrefKeys::INTER_LOADED_PP, "interLoaded");
    EXPECT_EQ(PrefKeys::INTER_LOADED_2_PP, "InterLoaded_2");
}

TEST(WalletTest, SpendsOnlyWhatTheBalanceCovers) {
    struct Case {
        int balance;
        int price;
        bool spent;
        int after;
    };
    // The edges matter most: a price equal to the balance leaves 0, and a price of 0 succeeds even
    // on an empty balance. A price of -5 is refused, since subtracting it would raise 100 to 105.
    const Case cases[] = {
        {1000, 250, true, 750}, {250, 250, true, 0}, {249, 250, false, 249},
        {0, 0, true, 0},        {0, 10, false, 0},   {100, -5, false, 100},
    };
    for (const Case& c : cases) {
        MemoryPrefStore store;
        store.setInt(PrefKeys::COINS_PP, c.balance);
        EXPECT_EQ(Wallet::trySpend(store, PrefKeys::COINS_PP, c.price), c.spent)
            << c.balance << " - " << c.price;
        EXPECT_EQ(store.getInt(PrefKeys::COINS_PP), c.after) << c.balance << " - " << c.price;
    }
}

TEST(WalletTest, ARefusedSpendWritesNothing) {
    MemoryPrefStore store;
    int writes = 0;
    // Counting writes catches a refused spend that stores the old balance again, which comparing
    // balances would miss.
    store.setWriteListener([&](std::string_view, const auto&) { ++writes; });
    EXPECT_FALSE(Wallet::trySpend(store, PrefKeys::GOLD_PP, 10));
    EXPECT_FALSE(store.hasKey(PrefKeys::GOLD_PP));
    EXPECT_EQ(writes, 0);
}

TEST(WalletTest, AddsToTheStoredBalance) {
    MemoryPrefStore store;
    EXPECT_TRUE(Wallet::add(store, PrefKeys::XP_PP, 50));
    EXPECT_TRUE(Wallet::add(store, PrefKeys::XP_PP, 10));
    EXPECT_EQ(Wallet::balance(store, PrefKeys::XP_PP), 60);

    // Five below the maximum plus 2000 would overflow an int. The balance stops at the maximum
    // instead, and the call still reports success.
    store.setInt(PrefKeys::COINS_PP, std::numeric_limits<int>::max() - 5);
    EXPECT_TRUE(Wallet::add(store, PrefKeys::COINS_PP, 2000));
    EXPECT_EQ(store.getInt(PrefKeys::COINS_PP), std::numeric_limits<int>::max());
}

TEST(WalletTest, ANegativeAmountIsRefusedAndLogged) {
    MemoryPrefStore store;
    store.setInt(PrefKeys::COINS_PP, 100);
    LogCapture log;
    EXPECT_FALSE(Wallet::add(store, PrefKeys::COINS_PP, -40));
    EXPECT_EQ(store.getInt(PrefKeys::COINS_PP), 100);
    EXPECT_TRUE(log.contains("Wallet: refused to add -40 Coins"));
}

}  // namespace
}  // namespace nm
