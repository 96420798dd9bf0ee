#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/PrefStore.h"

namespace nm {

class Engine;

// Where a run keeps its preferences.
struct StoreLocation {
    enum class Kind { Memory, File, GameDefault };
    Kind kind = Kind::Memory;
    std::filesystem::path file;  // for Kind::File
};

// What a run is made of beyond the engine: the scenes of the build and the preference store.
// The program passes the game's own; tests pass small scenes and a test store.
struct AppParts {
    std::function<void(Engine&)> registerScenes;
    std::function<std::unique_ptr<PrefStore>(const StoreLocation&)> openStore;
};

}  // namespace nm
