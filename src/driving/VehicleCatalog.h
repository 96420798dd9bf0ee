#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driving/VehicleSpec.h"

namespace nm {

// The 8 vehicles of data/vehicles.json; vehicle n is element n - 1.
struct VehicleCatalog {
    static constexpr int kVehicleCount = 8;
    static constexpr std::string_view kFileName = "data/vehicles.json";

    std::vector<VehicleSpec> vehicles;

    // The catalogue in `text`, or nothing with `error` naming the file and the field at fault.
    static std::optional<VehicleCatalog> parse(std::string_view text, std::string& error);
    // The catalogue built into the game; empty when its file is broken (see ShippedData).
    static const VehicleCatalog& shipped();
};

}  // namespace nm
