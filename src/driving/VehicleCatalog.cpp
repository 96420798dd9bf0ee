/*
 * Turns JSON text into a list of vehicle specs, or into nothing plus an error message. parse
 * checks the document and its vehicle count, then hands the elements one by one to readVehicle,
 * which reads the fields and has readColor build the colour. All of them share one DataFileReader:
 * trouble is reported to it, and its ok() state decides at the end whether the caller gets the
 * catalogue or the error. shipped() takes the same path over the built-in text.
 */
#include "driving/VehicleCatalog.h"

#include <nlohmann/json.hpp>

#include "driving/DataFiles.h"
#include "platform/DataFileReader.h"

namespace nm {
namespace {

using json = DataFileReader::json;

// Past this an upgrade bar would overflow its track many times over.
constexpr int kMaxUpgradeLevel = 100;

// Channels run from 0 to 1 and alpha is fixed at 1, so [1, 0.5, 0] gives an opaque orange, while
// [255, 0, 0] fails at its first item.
std::optional<Color> readColor(DataFileReader& reader, const json& vehicle,
                               const std::string& path) {
    const json* rgb = reader.array(vehicle, path, "bodyColor");
    if (!rgb) return std::nullopt;
    const std::string at = DataFileReader::join(path, "bodyColor");
    if (rgb->size() != 3) {
        reader.fail(at, "expected [red, green, blue]");
        return std::nullopt;
    }
    float channel[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        const json& value = (*rgb)[i];
        // The type test has to come first: get<double>() throws on a string, and this way it is
        // reached for numbers only.
        if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > 1.0) {
            reader.fail(DataFileReader::item(at, i),
                        "must be a number from 0 to 1, got " + value.dump());
            return std::nullopt;
        }
        channel[i] = value.get<float>();
    }
    return Color{channel[0], channel[1], channel[2], 1.0f};
}

void readVehicle(DataFileReader& reader, const json& vehicle, const std::string& path,
                 VehicleCatalog& catalog) {
    if (!reader.object(vehicle, path,
                       {"name", "price", "baseSpeed", "handling", "maxSpeedLvl", "maxBrakeLvl",
                        "maxHandlingLvl", "bodyColor"}))
        return;
    VehicleSpec spec;
    if (auto v = reader.text(vehicle, path, "name")) spec.name = *v;
    if (auto v = reader.integer(vehicle, path, "price", 0, 100000000)) spec.price = *v;
    if (auto v = reader.number(vehicle, path, "baseSpeed", 10.0f, 400.0f)) spec.baseSpeed = *v;
    if (auto v = reader.number(vehicle, path, "handling", 1.0f, 20.0f)) spec.handling = *v;
    if (auto v = reader.integer(vehicle, path, "maxSpeedLvl", 1, kMaxUpgradeLevel))
        spec.maxSpeedLvl = *v;
    if (auto v = reader.integer(vehicle, path, "maxBrakeLvl", 1, kMaxUpgradeLevel))
        spec.maxBrakeLvl = *v;
    if (auto v = reader.integer(vehicle, path, "maxHandlingLvl", 1, kMaxUpgradeLevel))
        spec.maxHandlingLvl = *v;
    if (auto v = readColor(reader, vehicle, path)) spec.bodyColor = *v;
    // The spec is built locally and joins the list only while the reader is ok, so a vehicle with
    // a refused field is not added half filled.
    if (reader.ok()) catalog.vehicles.push_back(std::move(spec));
}

}  // namespace

std::optional<VehicleCatalog> VehicleCatalog::parse(std::string_view text, std::string& error) {
    DataFileReader reader{std::string(kFileName)};
    VehicleCatalog catalog;
    std::optional<json> document = reader.parse(text);
    if (document && reader.object(*document, "", {"_about", "vehicles"})) {
        if (const json* vehicles = reader.array(*document, "", "vehicles")) {
            // A wrong count also keeps the loop below from starting, because the loop tests ok():
            // a list of 7 yields an error and no vehicles.
            if (vehicles->size() != static_cast<size_t>(kVehicleCount)) {
                reader.fail("vehicles", "expected " + std::to_string(kVehicleCount) +
                                            " vehicles, got " + std::to_string(vehicles->size()));
            }
            for (size_t i = 0; i < vehicles->size() && reader.ok(); ++i) {
                readVehicle(reader, (*vehicles)[i], DataFileReader::item("vehicles", i), catalog);
            }
        }
    }
    if (!reader.ok()) {
        error = reader.error();
        return std::nullopt;
    }
    return catalog;
}

const VehicleCatalog& VehicleCatalog::shipped() {
    // The static is initialised once, on the first call, and later calls return the same object.
    // The error text is dropped here.
    static const VehicleCatalog catalog = [] {
        std::string error;
        return parse(DataFiles::vehicles, error).value_or(VehicleCatalog{});
    }();
    return catalog;
}

}  // namespace nm
