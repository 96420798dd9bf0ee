#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nm {

// The fortune wheel's sectors of data/wheel_sectors.json, in angular order.
struct WheelSectorTable {
    static constexpr std::string_view kFileName = "data/wheel_sectors.json";
    static constexpr int kMaxSectors = 36;

    struct Sector {
        int RewardValue = 0;
        int Probability = 0;
    };
    std::vector<Sector> sectors;

    // The table in `text`, or nothing with `error` naming the file and the field at fault.
    static std::optional<WheelSectorTable> parse(std::string_view text, std::string& error);
    // The table built into the game; empty when its file is broken (see problem()).
    static const WheelSectorTable& shipped();
    // Empty when the built-in file is good; else its first fault.
    static std::string problem();
};

}  // namespace nm
