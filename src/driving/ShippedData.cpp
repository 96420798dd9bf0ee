/*
 * Checks the level data first and parses the vehicle data only when that passes, so one fault is
 * reported at a time.
 */
#include "driving/ShippedData.h"

#include "driving/DataFiles.h"
#include "driving/LevelCatalog.h"
#include "driving/VehicleCatalog.h"

namespace nm {

std::string ShippedData::problem() {
    if (!LevelCatalog::shippedProblem().empty()) return LevelCatalog::shippedProblem();
    std::string error;
    if (!VehicleCatalog::parse(DataFiles::vehicles, error)) return error;
    return {};
}

}  // namespace nm
