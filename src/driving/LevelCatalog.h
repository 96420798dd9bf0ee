#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driving/LevelSpawnPoints.h"
#include "profile/LevelCredentials.h"

namespace nm {

// The 60 campaign levels of data/levels.json: the records the menus and the run read, the
// checkpoints and finish of each level, and how busy its road is. Level n is element n - 1.
struct LevelCatalog {
    static constexpr int kLevelCount = 60;
    static constexpr std::string_view kFileName = "data/levels.json";

    std::vector<LevelCredentials> credentials;
    std::vector<LevelSpawnPoints> spawnPoints;
    // Share of the traffic pool on the road, 0..1.
    std::vector<float> trafficDensity;
    // The same for the open modes: endless, time trial, free ride.
    float endlessTrafficDensity = 0.5f;
    float timeTrialTrafficDensity = 0.5f;
    float freeRideTrafficDensity = 0.5f;

    // The catalogue in `text`, or nothing with `error` naming the file and the field at fault.
    static std::optional<LevelCatalog> parse(std::string_view text, std::string& error);
    // The catalogue built into the game, read once; empty when its file is broken (the program
    // checks it before anything runs, see ShippedData).
    static const LevelCatalog& shipped();
    // Why the built-in file is broken; empty when it is good.
    static const std::string& shippedProblem();
};

}  // namespace nm
