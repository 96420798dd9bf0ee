/*
 * Turns the level data text into a checked LevelCatalog, or into one error message. parse() walks
 * the document through a DataFileReader, which holds the failure state that the loops and the
 * final verdict consult; the helpers only fill the catalogue and report to that reader. A partly
 * filled catalogue is dropped on failure, so callers get a full one or nothing. shipped() and
 * shippedProblem() are two views of a single parse of the built-in text.
 */
#include "driving/LevelCatalog.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "driving/DataFiles.h"
#include "platform/DataFileReader.h"

namespace nm {
namespace {

using json = DataFileReader::json;

// Far enough for the longest ride; a larger number is a typo.
constexpr int kMaxDistance = 100000;
constexpr int kMaxAmount = 1000000;
constexpr int kMaxSeconds = 3600;

// Needs out.EndDistanceZ already filled in, because each checkpoint is checked against the finish.
// Stops at the first bad entry.
void readCheckpoints(DataFileReader& reader, const json& level, const std::string& path,
                     LevelSpawnPoints& out) {
    const json* list = reader.array(level, path, "CheckpointPosition");
    if (!list) return;
    const std::string listPath = DataFileReader::join(path, "CheckpointPosition");
    int previous = 0;
    for (size_t i = 0; i < list->size() && reader.ok(); ++i) {
        const std::string at = DataFileReader::item(listPath, i);
        const json& entry = (*list)[i];
        if (!reader.object(entry, at, {"z", "timeToAdd"})) return;
        auto z = reader.integer(entry, at, "z", 1, kMaxDistance);
        auto seconds = reader.integer(entry, at, "timeToAdd", 1, kMaxSeconds);
        if (!z || !seconds) return;
        // Equal positions are refused as well: 500 followed by 500 fails. Starting from 0 lets any
        // first checkpoint through, since z is at least 1.
        if (*z <= previous) {
            reader.fail(DataFileReader::join(at, "z"),
                        "checkpoints must go forward along the road");
            return;
        }
        // The progress strip places each checkpoint at its share of the way to the finish.
        if (out.EndDistanceZ == 0) {
            reader.fail(DataFileReader::join(at, "z"), "a level with checkpoints needs a finish");
            return;
        }
        // The finish itself is excluded: with a finish at 3000 the last position allowed is 2999.
        if (*z >= out.EndDistanceZ) {
            reader.fail(DataFileReader::join(at, "z"),
                        "must lie before the finish at " + std::to_string(out.EndDistanceZ));
            return;
        }
        previous = *z;
        out.CheckpointPosition.push_back({Vec3{0.0f, 0.0f, static_cast<float>(*z)}, *seconds});
    }
}

void readLevel(DataFileReader& reader, const json& level, const std::string& path,
               LevelCatalog& catalog) {
    if (!reader.object(
            level, path,
            {"LevelsMissionDescription", "CompleteXSecondsBeforeForBonus",
             "LevelsMissionCoinsAward", "LevelsMissionBonusGoldAward",
             "PlayersPowerRecomendedForLevels", "LevelDirectionWays", "LevelStages",
             "LevelTimeOfDay", "TrafficDensity", "EndDistanceZ", "CheckpointPosition"})) {
        return;
    }
    // The level is gathered in locals and reaches the catalogue only at the end, so a bad field
    // leaves no half-read level in the lists.
    LevelCredentials record;
    LevelSpawnPoints points;
    float density = 0.0f;
    if (auto v = reader.text(level, path, "LevelsMissionDescription"))
        record.LevelsMissionDescription = *v;
    if (auto v = reader.integer(level, path, "CompleteXSecondsBeforeForBonus", 0, kMaxSeconds))
        record.CompleteXSecondsBeforeForBonus = *v;
    if (auto v = reader.integer(level, path, "LevelsMissionCoinsAward", 0, kMaxAmount))
        record.LevelsMissionCoinsAward = *v;
    if (auto v = reader.integer(level, path, "LevelsMissionBonusGoldAward", 0, kMaxAmount))
        record.LevelsMissionBonusGoldAward = *v;
    if (auto v = reader.integer(level, path, "PlayersPowerRecomendedForLevels", 0, kMaxAmount))
        record.PlayersPowerRecomendedForLevels = *v;
    // The index of the matching word is cast straight to the enum, so the order of the words must
    // follow the enum's values; the same holds for the stage and the time of day below.
    if (auto v = reader.oneOf(level, path, "LevelDirectionWays", {"one", "two"}))
        record.LevelDirectionWays = static_cast<DirectionWays>(*v);
    if (auto v = reader.oneOf(level, path, "LevelStages", {"Forest", "Snow", "Desert"}))
        record.LevelStages = static_cast<Stages>(*v);
    if (auto v = reader.oneOf(level, path, "LevelTimeOfDay", {"Noon", "Evening", "Night"}))
        record.LevelTimeOfDay = static_cast<TimeOfDay>(*v);
    if (auto v = reader.number(level, path, "TrafficDensity", 0.0f, 1.0f)) density = *v;
    if (auto v = reader.integer(level, path, "EndDistanceZ", 0, kMaxDistance))
        points.EndDistanceZ = *v;
    // Stops before the checkpoints when a field was bad: an unreadable finish would still be 0
    // there and lead to a misleading second complaint.
    if (!reader.ok()) return;
    readCheckpoints(reader, level, path, points);
    // The three lists grow together, which keeps one index valid for all of them. If the
    // checkpoints failed, the level is still added, but parse() then discards the whole catalogue.
    catalog.credentials.push_back(std::move(record));
    catalog.spawnPoints.push_back(std::move(points));
    catalog.trafficDensity.push_back(density);
}

void readOpenModes(DataFileReader& reader, const json& document, LevelCatalog& catalog) {
    const std::string path = "openModeTrafficDensity";
    // Looked up by hand so that an absent block is reported under its own name before anything is
    // read from it.
    const auto found = document.find(path);
    if (found == document.end()) {
        reader.fail(path, "missing");
        return;
    }
    if (!reader.object(*found, path, {"endless", "timeTrial", "freeRide"})) return;
    if (auto v = reader.number(*found, path, "endless", 0.0f, 1.0f))
        catalog.endlessTrafficDensity = *v;
    if (auto v = reader.number(*found, path, "timeTrial", 0.0f, 1.0f))
        catalog.timeTrialTrafficDensity = *v;
    if (auto v = reader.number(*found, path, "freeRide", 0.0f, 1.0f))
        catalog.freeRideTrafficDensity = *v;
}

}  // namespace

std::optional<LevelCatalog> LevelCatalog::parse(std::string_view text, std::string& error) {
    DataFileReader reader{std::string(kFileName)};
    LevelCatalog catalog;
    std::optional<json> document = reader.parse(text);
    if (document && reader.object(*document, "", {"_about", "openModeTrafficDensity", "levels"})) {
        readOpenModes(reader, *document, catalog);
        if (const json* levels = reader.array(*document, "", "levels")) {
            // A wrong count marks the reader as failed, so the loop below does not read a single
            // level.
            if (levels->size() != static_cast<size_t>(kLevelCount)) {
                reader.fail("levels", "expected " + std::to_string(kLevelCount) + " levels, got " +
                                          std::to_string(levels->size()));
            }
            // Checking ok() on every pass ends the reading at the first bad level. The index goes
            // into the path, so the message can point at that level.
            for (size_t i = 0; i < levels->size() && reader.ok(); ++i) {
                readLevel(reader, (*levels)[i], DataFileReader::item("levels", i), catalog);
            }
        }
    }
    if (!reader.ok()) {
        error = reader.error();
        return std::nullopt;
    }
    return catalog;
}

namespace {

struct ShippedCatalog {
    LevelCatalog catalog;
    std::string problem;
};

// The check before the run and the scenes share one reading.
const ShippedCatalog& shippedCatalog() {
    // A local static is initialised on the first call, once even if several threads arrive
    // together. On failure the catalogue keeps its defaults: empty lists and densities of 0.5.
    static const ShippedCatalog shipped = [] {
        ShippedCatalog read;
        if (auto parsed = LevelCatalog::parse(DataFiles::levels, read.problem)) {
            read.catalog = std::move(*parsed);
        }
        return read;
    }();
    return shipped;
}

}  // namespace

// The reference points into that static, so callers may keep it for the rest of the program.
const LevelCatalog& LevelCatalog::shipped() {
    return shippedCatalog().catalog;
}

// parse() writes its error only when it fails, which is why an empty text means success.
const std::string& LevelCatalog::shippedProblem() {
    return shippedCatalog().problem;
}

}  // namespace nm
