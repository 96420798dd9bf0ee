#pragma once

#include <memory>

#include "app/AppParts.h"

namespace nm {

// The game's stores: SQLite for a file (the default one under the data directory, or the one
// named), in memory otherwise.
std::unique_ptr<PrefStore> openPrefStore(const StoreLocation& location);

}  // namespace nm
