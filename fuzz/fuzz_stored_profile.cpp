// The whole game, headless, on a profile whose stored values may be of any type and any value,
// as an old version, a damaged file or a hand-edited store leaves them. The input is lines
// "KEY i|f|s VALUE"; the run boots, opens the menu and its garage, plays a level on the
// autopilot and goes home. It may fail its script lines; it must not crash, leak or hang.
#include <stdlib.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "app/Simulator.h"
#include "platform/Debug.h"
#include "platform/MemoryPrefStore.h"
#include "scenes/Scenes.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kScript = R"(clock 2026-12-25T10:00:00
advance 18
tap CloseUTMCrossPromotion
tap ShowGaragePanel
tap ChangeVehicleNext
tap GaragePlay
advance 1
load 3
advance 12
load 1
advance 2
)";

const fs::path& scriptFile() {
    // Never destroyed, so the exit handler that removes it still has it.
    static const fs::path& file = *[] {
        std::string pattern = (fs::temp_directory_path() / "nm-fuzz-profile-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] { fs::remove_all(scriptFile().parent_path()); });
        auto* path = new fs::path(fs::path(pattern) / "run.nms");
        std::ofstream(*path) << kScript;
        return path;
    }();
    return file;
}

template <typename T>
bool number(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// One "KEY TYPE VALUE" line into the store; a line that does not read so is left out.
void store(nm::PrefStore& prefs, std::string_view line) {
    const size_t first = line.find(' ');
    if (first == std::string_view::npos || first + 2 > line.size()) return;
    const std::string_view key = line.substr(0, first);
    const char type = line[first + 1];
    const std::string_view value = line.substr(std::min(line.size(), first + 3));
    int i = 0;
    float f = 0;
    if (type == 'i' && number(value, i)) prefs.setInt(key, i);
    if (type == 'f' && number(value, f)) prefs.setFloat(key, f);
    if (type == 's') prefs.setString(key, value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        nm::Debug::setSink([](nm::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    nm::CommandLine options;
    options.mode = nm::RunMode::Sim;
    options.autopilot = true;
    options.fps = 20;
    options.scriptFile = scriptFile();
    const nm::AppParts parts{
        nm::registerScenes,
        [input](const nm::StoreLocation&) {
            auto prefs = std::make_unique<nm::MemoryPrefStore>();
            for (std::string_view rest = input; !rest.empty();) {
                const size_t end = rest.find('\n');
                store(*prefs, rest.substr(0, end));
                rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            }
            return std::unique_ptr<nm::PrefStore>(std::move(prefs));
        },
        {}};
    std::ostream discard(nullptr);
    nm::Simulator(options, parts, discard, discard).run();
    return 0;
}
