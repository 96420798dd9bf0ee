// The command line and the environment it falls back to. The input is the arguments, each
// ended by a NUL; after a 0x01 byte come NAME=VALUE lines of the environment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

namespace {

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const size_t end = text.find(separator);
        parts.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return parts;
}

// What a line that parsed must hold for the runs it starts.
bool sound(const nm::CommandLine& line) {
    if (line.width <= 0 || line.height <= 0) return false;
    if (!(line.fps > 0 && line.fps <= nm::kMaxSimulatedFps)) return false;
    if (line.seconds && !(*line.seconds >= 0 && *line.seconds <= nm::kMaxSimulatedSeconds)) {
        return false;
    }
    if (line.screenshotAt && !(*line.screenshotAt >= 0)) return false;
    if (line.vehicle < 1 || line.vehicle > 8) return false;
    return line.firstLevel >= 1 && line.firstLevel <= line.lastLevel && line.lastLevel <= 60;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t envStart = input.find('\x01');
    const std::vector<std::string> args = split(input.substr(0, envStart), '\0');
    std::map<std::string, std::string, std::less<>> environment;
    if (envStart != std::string_view::npos) {
        for (const std::string& line : split(input.substr(envStart + 1), '\n')) {
            const size_t equals = line.find('=');
            if (equals != std::string::npos)
                environment[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    const nm::CommandLine line =
        nm::parseCommandLine(args, [&environment](const char* name) -> std::optional<std::string> {
            const auto found = environment.find(std::string_view(name));
            if (found == environment.end()) return std::nullopt;
            return found->second;
        });
    if (line.error.empty() && !sound(line)) std::abort();
    return 0;
}
