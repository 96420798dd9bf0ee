/*
 * Checks the wheel's sector table: the shipped one must load without a problem and divide the
 * circle evenly, bad texts must be refused with an error that points at the fault, and a sector
 * that can never win is still accepted.
 */
#include <gtest/gtest.h>

#include "rewards/WheelSectorTable.h"

namespace nm {
namespace {

TEST(WheelSectorTable, TheShippedWheelIsGoodAndFitsTheArt) {
    EXPECT_EQ(WheelSectorTable::problem(), "");
    const auto& sectors = WheelSectorTable::shipped().sectors;
    // Stops here when empty, as the next line divides by the size.
    ASSERT_FALSE(sectors.empty());
    // Each sector must span whole degrees: 8 sectors give 45 each, while 7 would leave a remainder
    // of 3.
    EXPECT_EQ(360 % static_cast<int>(sectors.size()), 0) << "sectors of equal size";
}

TEST(WheelSectorTable, BadFilesNameTheFieldAtFault) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The misspelt key is deliberate: it is reported against its sector, while a missing key is
    // named itself.
    const Case cases[] = {
        {R"({"sectors": []})", "data/wheel_sectors.json: sectors: expected 1 to 36 sectors, got 0"},
        {R"({"sectors": [{"RewardValue": 100, "Probability": 0}]})",
         "data/wheel_sectors.json: sectors: at least one sector needs a Probability above 0"},
        {R"({"sectors": [{"RewardValue": -5, "Probability": 10}]})",
         "data/wheel_sectors.json: sectors[0].RewardValue"},
        {R"({"sectors": [{"RewardValue": 5, "Probabilty": 10}]})",
         "data/wheel_sectors.json: sectors[0]"},
        {R"({"sectors": [{"RewardValue": 5}]})", "data/wheel_sectors.json: sectors[0].Probability"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WheelSectorTable::parse(c.text, error)) << c.text;
        // A find pinned to position 0 is a starts-with test, so the wording after the field's name
        // may vary.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // A Probability of 0 is fine as long as another sector has more.
    std::string error;
    const auto table = WheelSectorTable::parse(
        R"({"sectors": [{"RewardValue": 5, "Probability": 1}, {"RewardValue": 9, "Probability": 0}]})",
        error);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->sectors[1].RewardValue, 9);
    EXPECT_EQ(table->sectors[1].Probability, 0);
}

}  // namespace
}  // namespace nm
