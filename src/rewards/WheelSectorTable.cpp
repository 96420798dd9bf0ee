/*
 * Turns JSON text into the wheel's list of sectors and gives back either a whole table or none.
 * parse() lets a DataFileReader record a fault, and one test of reader.ok() at the end decides the
 * result. shipped() and problem() run it on the same built-in text: the first keeps the table, the
 * second just the message.
 */
#include "rewards/WheelSectorTable.h"

#include <nlohmann/json.hpp>

#include "platform/DataFileReader.h"
#include "rewards/RewardDataFiles.h"

namespace nm {

std::optional<WheelSectorTable> WheelSectorTable::parse(std::string_view text, std::string& error) {
    using json = DataFileReader::json;
    DataFileReader reader{std::string(kFileName)};
    WheelSectorTable table;
    std::optional<json> document = reader.parse(text);
    if (document && reader.object(*document, "", {"_about", "sectors"})) {
        if (const json* sectors = reader.array(*document, "", "sectors")) {
            // Recording a fault doesn't leave the function. The loop's own test of reader.ok()
            // then keeps the entries from being read, so a list of 37 adds no sectors.
            if (sectors->empty() || sectors->size() > static_cast<size_t>(kMaxSectors)) {
                reader.fail("sectors", "expected 1 to " + std::to_string(kMaxSectors) +
                                           " sectors, got " + std::to_string(sectors->size()));
            }
            // An int is wide enough: 36 sectors of 1,000,000 each come to 36,000,000.
            int total = 0;
            for (size_t i = 0; i < sectors->size() && reader.ok(); ++i) {
                const std::string path = DataFileReader::item("sectors", i);
                const json& entry = (*sectors)[i];
                if (!reader.object(entry, path, {"RewardValue", "Probability"})) break;
                Sector sector;
                if (auto v = reader.integer(entry, path, "RewardValue", 0, 1'000'000)) {
                    sector.RewardValue = *v;
                }
                if (auto v = reader.integer(entry, path, "Probability", 0, 1'000'000)) {
                    sector.Probability = *v;
                }
                total += sector.Probability;
                table.sectors.push_back(sector);
            }
            // The wheel can't draw from weights that are all 0. Weights of 0, 0 and 5 pass with a
            // total of 5.
            if (reader.ok() && total == 0) {
                reader.fail("sectors", "at least one sector needs a Probability above 0");
            }
        }
    }
    if (!reader.ok()) {
        error = reader.error();
        return std::nullopt;
    }
    return table;
}

const WheelSectorTable& WheelSectorTable::shipped() {
    // Parsed on the first call and kept for later ones. The error text is dropped here, which is
    // why problem() parses again.
    static const WheelSectorTable table = [] {
        std::string error;
        return parse(RewardDataFiles::wheel_sectors, error).value_or(WheelSectorTable{});
    }();
    return table;
}

std::string WheelSectorTable::problem() {
    std::string error;
    parse(RewardDataFiles::wheel_sectors, error);
    return error;
}

}  // namespace nm
