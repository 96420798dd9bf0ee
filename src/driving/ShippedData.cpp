#include "driving/ShippedData.h"

#include "driving/DataFiles.h"
#include "driving/LevelCatalog.h"
#include "driving/VehicleCatalog.h"

namespace nm {

std::string ShippedData::problem() {
    std::string error;
    if (!LevelCatalog::parse(DataFiles::levels, error)) return error;
    if (!VehicleCatalog::parse(DataFiles::vehicles, error)) return error;
    return {};
}

}  // namespace nm
