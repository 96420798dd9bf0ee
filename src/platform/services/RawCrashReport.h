#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nm {

// A crash report as CrashHandler writes it: "NearMiss crash report", then one "key value" line
// per field, then "maps" and the process's memory map. Unknown keys are skipped.
struct RawCrashReport {
    struct Mapping {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        std::uintptr_t offset = 0;
        std::string path;
    };

    std::string reason;  // "signal" or "exception"
    std::string signal;  // "11 SIGSEGV"
    std::string exception;
    std::string fault;
    std::string time;  // seconds since the epoch
    std::string pid;
    std::string build;
    std::string executable;
    std::optional<std::uintptr_t> pc;
    std::vector<std::uintptr_t> frames;
    std::vector<std::string> log;
    std::vector<Mapping> maps;

    // nullopt when the text does not start with the report's header line.
    static std::optional<RawCrashReport> parse(std::string_view raw);
    // One line of /proc/<pid>/maps; only mappings of files are kept.
    static std::optional<Mapping> parseMapping(std::string_view line);
    // An address as reports show it: "0x55d1c2a3f1d4".
    static std::string hex(std::uintptr_t value);
};

}  // namespace nm
