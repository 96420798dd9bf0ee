/*
 * Checks the level and vehicle data built into the game, and how their parsers refuse damaged
 * data. The first tests compare the shipped catalogs with expected sizes, with the course of the
 * campaign and with the raw JSON. The later ones take the good JSON, break one thing through a
 * BadEdit, and compare the parser's message word for word. A change to the wording of a message or
 * to a limit therefore has to be made here as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "driving/DataFiles.h"
#include "driving/LevelCatalog.h"
#include "driving/ShippedData.h"
#include "driving/VehicleCatalog.h"

namespace nm {
namespace {

using json = nlohmann::json;

TEST(ShippedData, EveryFileBuiltIntoTheGameIsGood) {
    EXPECT_EQ(ShippedData::problem(), "");
    const LevelCatalog& levels = LevelCatalog::shipped();
    // The sizes are asserted, not just expected, because the lines below index into these lists
    // and must not run past a short one.
    ASSERT_EQ(levels.credentials.size(), 60u);
    ASSERT_EQ(levels.spawnPoints.size(), 60u);
    ASSERT_EQ(VehicleCatalog::shipped().vehicles.size(), 8u);
    // Level 1 measures its progress against a finish 1000 m down the road.
    EXPECT_EQ(levels.spawnPoints[0].EndDistanceZ, 1000);
}

// What a player should feel over the campaign: awards and traffic rise, and the road changes.
TEST(ShippedData, TheCampaignGrowsHarderAndPaysMore) {
    const LevelCatalog& levels = LevelCatalog::shipped();
    // These flags gather what is seen over the whole campaign; a single level need not show more
    // than one road, stage or time.
    bool twoWay = false;
    bool stages[3] = {};
    bool times[3] = {};
    for (size_t i = 0; i < levels.credentials.size(); ++i) {
        const LevelCredentials& level = levels.credentials[i];
        EXPECT_EQ(level.LevelsMissionDescription.back(), '.') << "level " << i + 1;
        // The first level has no predecessor, and i - 1 would wrap round to a huge index at 0.
        // Awards must rise strictly from level to level, while the traffic density may stay the
        // same.
        if (i > 0) {
            EXPECT_GT(level.LevelsMissionCoinsAward,
                      levels.credentials[i - 1].LevelsMissionCoinsAward);
            EXPECT_GE(levels.trafficDensity[i], levels.trafficDensity[i - 1]);
        }
        twoWay = twoWay || level.LevelDirectionWays == DirectionWays::two;
        // The enum value serves as the index, so the arrays of three hold only while both enums
        // number their values from 0 to 2.
        stages[static_cast<int>(level.LevelStages)] = true;
        times[static_cast<int>(level.LevelTimeOfDay)] = true;
    }
    EXPECT_TRUE(twoWay);
    EXPECT_TRUE(stages[0] && stages[1] && stages[2]);
    EXPECT_TRUE(times[0] && times[1] && times[2]);
}

TEST(ShippedData, TheFileIsReadIntoTheRecords) {
    const LevelCatalog& levels = LevelCatalog::shipped();
    // Parses the same text a second time without the catalog, so the records are compared with the
    // file itself and not with numbers copied into the test.
    const json file = json::parse(DataFiles::levels);
    // Index 1 is the second level. It is used because it has checkpoints, whose nested fields are
    // compared below.
    const json& second = file["levels"][1];
    const LevelCredentials& record = levels.credentials[1];
    EXPECT_EQ(record.LevelsMissionDescription, second["LevelsMissionDescription"]);
    EXPECT_EQ(record.LevelsMissionCoinsAward, second["LevelsMissionCoinsAward"]);
    EXPECT_EQ(record.CompleteXSecondsBeforeForBonus, second["CompleteXSecondsBeforeForBonus"]);
    const LevelSpawnPoints& points = levels.spawnPoints[1];
    EXPECT_EQ(points.EndDistanceZ, second["EndDistanceZ"]);
    // Asserted because the first checkpoint is indexed next.
    ASSERT_EQ(points.CheckpointPosition.size(), second["CheckpointPosition"].size());
    // JSON numbers with a fraction are held as double. Converting to float first gives the same
    // rounding as the record, where a value such as 0.1 would otherwise compare unequal.
    EXPECT_EQ(points.CheckpointPosition[0].SpawnPosition.z,
              second["CheckpointPosition"][0]["z"].get<float>());
    EXPECT_EQ(points.CheckpointPosition[0].timeToAdd, second["CheckpointPosition"][0]["timeToAdd"]);

    const VehicleSpec& third = VehicleCatalog::shipped().vehicles[2];
    const json vehicle = json::parse(DataFiles::vehicles)["vehicles"][2];
    EXPECT_EQ(third.name, vehicle["name"]);
    EXPECT_EQ(third.price, vehicle["price"]);
    // The file lists a colour as red, green, blue, so index 1 is the green channel.
    EXPECT_EQ(third.bodyColor.g, vehicle["bodyColor"][1].get<float>());
    EXPECT_EQ(third.maxHandlingLvl, vehicle["maxHandlingLvl"]);
}

// One row of the tables below: a label for test output, a change applied to good data, and the
// exact message the parser must give for it.
struct BadEdit {
    const char* what;
    std::function<void(json&)> edit;
    const char* message;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter; without
// it a failing row would be shown as raw bytes.
void PrintTo(const BadEdit& edit, std::ostream* out) {
    *out << edit.what;
}

class BadLevelFile : public ::testing::TestWithParam<BadEdit> {};

// Every fault stops the load with one message naming the file and the field.
TEST_P(BadLevelFile, IsRefusedNamingTheField) {
    // Each row starts from a fresh copy of the good file, so its edit is the only fault and rows
    // cannot affect one another.
    json file = json::parse(DataFiles::levels);
    GetParam().edit(file);
    std::string error;
    // The parser takes text, so the edited tree is written out again first. The message goes into
    // error, and the result must convert to false.
    EXPECT_FALSE(LevelCatalog::parse(file.dump(), error));
    EXPECT_EQ(error, GetParam().message);
}

// Indexes in messages count from 0: erase(59) drops the last of 60 levels and leaves 59. The
// checkpoint rows each break a single rule. A z of 100 puts checkpoint 1 behind checkpoint 0,
// while 9000 keeps checkpoint 2 in order but past the finish at 3100. An EndDistanceZ of 0 counts
// as no finish, so the first checkpoint is already at fault.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLevelFile,
    ::testing::Values(
        BadEdit{"too few levels", [](json& f) { f["levels"].erase(59); },
                "data/levels.json: levels: expected 60 levels, got 59"},
        BadEdit{"a missing field", [](json& f) { f["levels"][3].erase("LevelsMissionCoinsAward"); },
                "data/levels.json: levels[3].LevelsMissionCoinsAward: missing"},
        BadEdit{"a misspelt field", [](json& f) { f["levels"][0]["EndDistance"] = 5; },
                "data/levels.json: levels[0].EndDistance: unknown field"},
        BadEdit{"an unknown stage", [](json& f) { f["levels"][7]["LevelStages"] = "City"; },
                "data/levels.json: levels[7].LevelStages: expected one of \"Forest\", \"Snow\", "
                "\"Desert\", got \"City\""},
        BadEdit{"a stage given as its number", [](json& f) { f["levels"][7]["LevelStages"] = 1; },
                "data/levels.json: levels[7].LevelStages: expected one of \"Forest\", \"Snow\", "
                "\"Desert\", got 1"},
        BadEdit{"an award that is not whole",
                [](json& f) { f["levels"][2]["LevelsMissionCoinsAward"] = 10.5; },
                "data/levels.json: levels[2].LevelsMissionCoinsAward: expected a whole number, "
                "got 10.5"},
        BadEdit{"a negative award", [](json& f) { f["levels"][2]["LevelsMissionCoinsAward"] = -1; },
                "data/levels.json: levels[2].LevelsMissionCoinsAward: must be from 0 to 1000000, "
                "got -1"},
        BadEdit{"an empty mission text",
                [](json& f) { f["levels"][4]["LevelsMissionDescription"] = ""; },
                "data/levels.json: levels[4].LevelsMissionDescription: expected a text that is "
                "not empty, got \"\""},
        BadEdit{"a density above 1", [](json& f) { f["levels"][5]["TrafficDensity"] = 1.5; },
                "data/levels.json: levels[5].TrafficDensity: must be from 0 to 1, got 1.5"},
        BadEdit{"an open mode's density below 0",
                [](json& f) { f["openModeTrafficDensity"]["endless"] = -0.1; },
                "data/levels.json: openModeTrafficDensity.endless: must be from 0 to 1, got -0.1"},
        BadEdit{"no open modes' densities", [](json& f) { f.erase("openModeTrafficDensity"); },
                "data/levels.json: openModeTrafficDensity: missing"},
        BadEdit{"checkpoints going back",
                [](json& f) { f["levels"][1]["CheckpointPosition"][1]["z"] = 100; },
                "data/levels.json: levels[1].CheckpointPosition[1].z: checkpoints must go forward "
                "along the road"},
        BadEdit{"a checkpoint beyond the finish",
                [](json& f) { f["levels"][1]["CheckpointPosition"][2]["z"] = 9000; },
                "data/levels.json: levels[1].CheckpointPosition[2].z: must lie before the finish "
                "at 3100"},
        BadEdit{"checkpoints without a finish", [](json& f) { f["levels"][1]["EndDistanceZ"] = 0; },
                "data/levels.json: levels[1].CheckpointPosition[0].z: a level with checkpoints "
                "needs a finish"},
        BadEdit{"a checkpoint adding no time",
                [](json& f) { f["levels"][1]["CheckpointPosition"][0]["timeToAdd"] = 0; },
                "data/levels.json: levels[1].CheckpointPosition[0].timeToAdd: must be from 1 to "
                "3600, got 0"},
        BadEdit{"levels that are not a list", [](json& f) { f["levels"] = json::object(); },
                "data/levels.json: levels: expected an array"}));

TEST(BadDataFiles, TextThatIsNotJsonIsRefused) {
    // The same string serves all three parses, so each failure has to replace the message of the
    // one before.
    std::string error;
    EXPECT_FALSE(LevelCatalog::parse("{\"levels\": [", error));
    EXPECT_EQ(error, "data/levels.json: not valid JSON");
    // This is valid JSON, but its top level is a list, so it gets a different message from the
    // broken text above.
    EXPECT_FALSE(VehicleCatalog::parse("[]", error));
    EXPECT_EQ(error, "data/vehicles.json: expected an object");
    // The brackets are balanced, so only the depth is wrong: the outer object plus 100 arrays
    // makes 101 levels against the limit of 64.
    const std::string deep = "{\"levels\": " + std::string(100, '[') + std::string(100, ']') + "}";
    EXPECT_FALSE(LevelCatalog::parse(deep, error));
    EXPECT_EQ(error, "data/levels.json: nests deeper than 64 levels");
}

class BadVehicleFile : public ::testing::TestWithParam<BadEdit> {};

// Works as the level test does, with the vehicle file and its parser.
TEST_P(BadVehicleFile, IsRefusedNamingTheField) {
    json file = json::parse(DataFiles::vehicles);
    GetParam().edit(file);
    std::string error;
    EXPECT_FALSE(VehicleCatalog::parse(file.dump(), error));
    EXPECT_EQ(error, GetParam().message);
}

// The ninth vehicle is a copy of a good one, so only the count is wrong. Channels run from 0 to 1,
// which is why 255 is refused, and a price in quotes is not converted to a number.
INSTANTIATE_TEST_SUITE_P(
    Table, BadVehicleFile,
    ::testing::Values(
        BadEdit{"a ninth vehicle", [](json& f) { f["vehicles"].push_back(f["vehicles"][0]); },
                "data/vehicles.json: vehicles: expected 8 vehicles, got 9"},
        BadEdit{"a colour of two channels",
                [](json& f) {
                    // Both values are within range, so the length of the list is the only fault,
                    // and the message names the colour and no single channel.
                    f["vehicles"][1]["bodyColor"] = json::array({0.5, 0.5});
                },
                "data/vehicles.json: vehicles[1].bodyColor: expected [red, green, blue]"},
        BadEdit{"a colour channel above 1", [](json& f) { f["vehicles"][1]["bodyColor"][2] = 255; },
                "data/vehicles.json: vehicles[1].bodyColor[2]: must be a number from 0 to 1, got "
                "255"},
        BadEdit{"a price in text", [](json& f) { f["vehicles"][4]["price"] = "5000"; },
                "data/vehicles.json: vehicles[4].price: expected a whole number, got \"5000\""},
        BadEdit{"an upgrade maximum of 0", [](json& f) { f["vehicles"][3]["maxBrakeLvl"] = 0; },
                "data/vehicles.json: vehicles[3].maxBrakeLvl: must be from 1 to 100, got 0"},
        BadEdit{"no name", [](json& f) { f["vehicles"][0].erase("name"); },
                "data/vehicles.json: vehicles[0].name: missing"}));

}  // namespace
}  // namespace nm
