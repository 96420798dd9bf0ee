#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/FrontEnd.h"
#include "platform/PrefStore.h"

namespace nm {

class Engine;

// Where a run keeps its preferences.
struct StoreLocation {
    enum class Kind { Memory, File, GameDefault };
    Kind kind = Kind::Memory;
    std::filesystem::path file;  // for Kind::File
};

// What a run is made of beyond the engine: the scenes of the build, the preference store and
// the front end (window and offscreen frames). The program passes the game's own; tests pass
// small scenes, a test store and, mostly, no front end (the run is then headless).
struct AppParts {
    std::function<void(Engine&)> registerScenes;
    std::function<std::unique_ptr<PrefStore>(const StoreLocation&)> openStore;
    FrontEndFactory openFrontEnd;
};

}  // namespace nm
