/*
 * Maps a store location to a newly made store that the caller owns; the location's file is read
 * only for the File kind.
 */
#include "app/PrefStoreOpener.h"

#include "platform/MemoryPrefStore.h"
#include "platform/SqlitePrefStore.h"
#include "platform/services/StoragePaths.h"

namespace nm {

std::unique_ptr<PrefStore> openPrefStore(const StoreLocation& location) {
    switch (location.kind) {
        case StoreLocation::Kind::File:
            return std::make_unique<SqlitePrefStore>(location.file);
        case StoreLocation::Kind::GameDefault:
            return std::make_unique<SqlitePrefStore>(StoragePaths::preferencesFile());
        case StoreLocation::Kind::Memory:
            // Leaves the switch for the in-memory store below.
            break;
    }
    return std::make_unique<MemoryPrefStore>();
}

}  // namespace nm
