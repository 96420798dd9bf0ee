/*
 * Parses the raw report, then passes the crash address and each backtrace address to a Resolver
 * and assembles the text and the one-line summary. The Resolver compares two memory maps, the one
 * stored in the report and the one of this process, read once when it is built. File offsets link
 * the two, because a module may be loaded at a different address in each run. A failed lookup
 * shortens what is said about an address but does not fail the whole report.
 */
#include "platform/services/CrashReportSymbolizer.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/services/BuildId.h"
#include "platform/services/RawCrashReport.h"

namespace nm {
namespace {

std::vector<RawCrashReport::Mapping> currentMaps() {
    std::vector<RawCrashReport::Mapping> maps;
    std::ifstream in("/proc/self/maps");
    for (std::string line; std::getline(in, line);) {
        if (auto mapping = RawCrashReport::parseMapping(line)) maps.push_back(std::move(*mapping));
    }
    return maps;
}

// Without a slash rfind() gives npos, and npos + 1 wraps to 0, so the whole string is returned.
std::string baseName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// A name that is not a mangled C++ one, such as a C function's, comes back unchanged. The
// demangler allocates its result with malloc(), hence free().
std::string demangle(const char* name) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = demangled ? demangled : name;
    std::free(demangled);
    return result;
}

class Resolver {
  public:
    // Keeps a reference to the report, which must outlive the Resolver.
    Resolver(const RawCrashReport& report)
        : report_(report),
          current_(currentMaps()),
          otherBuild_(report.build != BuildId::ofExecutable()) {}

    struct Symbol {
        std::string function;  // empty when unknown
        std::string text;      // function+offset (module), or module+offset
    };

    // Return addresses point after their call, so they are looked up one byte earlier.
    Symbol resolve(std::uintptr_t address, bool returnAddress) const {
        // A call may be the last instruction of its function, so its return address can already
        // lie in the next one. The byte taken off for the lookup is added back in the printed
        // offsets.
        const std::uintptr_t back = returnAddress ? 1 : 0;
        const std::uintptr_t lookup = address - back;
        const RawCrashReport::Mapping* then = find(report_.maps, lookup);
        if (!then) return {{}, "??"};
        // An address 0x7f0000001234 in a mapping that starts at 0x7f0000001000 with offset 0x2000
        // is at file offset 0x2234. If that part of the file is now mapped at 0x7e0000005000, the
        // address to look up becomes 0x7e0000005234.
        const std::uintptr_t fileOffset = lookup - then->start + then->offset;
        const std::string module = baseName(then->path);
        const std::string raw = module + "+" + RawCrashReport::hex(fileOffset + back);
        // The path is the same but the code in the file is not, so looking up the offset in the
        // running executable would name the wrong function.
        if (otherBuild_ && then->path == report_.executable) return {{}, raw + " (other build)"};
        for (const RawCrashReport::Mapping& now : current_) {
            // One file is usually mapped in several pieces with different offsets, so the path
            // alone is not enough: the piece must also cover this file offset.
            if (now.path != then->path || fileOffset < now.offset ||
                fileOffset >= now.offset + (now.end - now.start)) {
                continue;
            }
            const std::uintptr_t here = now.start + (fileOffset - now.offset);
            Dl_info info{};
            // Without a symbol name the loop is left, and the module+offset form below is used.
            if (dladdr(reinterpret_cast<void*>(here), &info) == 0 || !info.dli_sname) break;
            const std::string function = demangle(info.dli_sname);
            const auto saddr = reinterpret_cast<std::uintptr_t>(info.dli_saddr);
            return {function, function + "+" + RawCrashReport::hex(here + back - saddr) + " (" +
                                  module + ")"};
        }
        return {{}, raw};
    }

  private:
    static const RawCrashReport::Mapping* find(const std::vector<RawCrashReport::Mapping>& maps,
                                               std::uintptr_t address) {
        for (const RawCrashReport::Mapping& mapping : maps) {
            // The end address is exclusive, so of two adjoining mappings just the second matches
            // their common border.
            if (address >= mapping.start && address < mapping.end) return &mapping;
        }
        return nullptr;
    }

    const RawCrashReport& report_;
    std::vector<RawCrashReport::Mapping> current_;
    bool otherBuild_;
};

std::string formatTime(const std::string& seconds) {
    long long value = 0;
    // On text that is not a number value stays 0, which prints as 1970-01-01 00:00:00 UTC; "86400"
    // prints as 1970-01-02 00:00:00 UTC.
    std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
    const std::time_t time = static_cast<std::time_t>(value);
    std::tm utc{};
    char text[32] = "";
    if (gmtime_r(&time, &utc)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

}  // namespace

CrashReportSymbolizer::Result CrashReportSymbolizer::symbolize(std::string_view raw) {
    Result result;
    const std::optional<RawCrashReport> parsed = RawCrashReport::parse(raw);
    if (!parsed) {
        result.error = "not a crash report";
        return result;
    }
    const RawCrashReport& report = *parsed;
    const Resolver resolver(report);
    std::ostringstream out;
    out << "NearMiss crash report\n";
    if (report.reason == "exception") {
        result.summary = "uncaught exception (" + report.exception + ")";
        out << "reason: uncaught exception: " << report.exception << '\n';
    } else {
        // "11 SIGSEGV" splits into the number 11 and the name SIGSEGV. Without a space the whole
        // field serves as both.
        const auto space = report.signal.find(' ');
        const std::string name =
            space == std::string::npos ? report.signal : report.signal.substr(space + 1);
        result.summary = name;
        out << "reason: " << name << " (signal " << report.signal.substr(0, space) << ")";
        if (!report.fault.empty()) out << ", fault address " << report.fault;
        out << '\n';
    }
    out << "time: " << formatTime(report.time) << '\n';
    out << "process: " << report.pid << '\n';
    out << "build: " << report.build
        << (report.build == BuildId::ofExecutable() ? " (this build)" : " (another build)") << '\n';
    out << "executable: " << report.executable << '\n';
    if (report.pc) {
        // The pc is the address of the instruction itself and not a return address, so no byte is
        // taken off.
        const auto symbol = resolver.resolve(*report.pc, false);
        out << "crashed at: " << RawCrashReport::hex(*report.pc) << ' ' << symbol.text << '\n';
        // An exception's summary keeps its type and message; a signal's gains the function name,
        // when one was found.
        if (report.reason != "exception" && !symbol.function.empty()) {
            result.summary += " in " + symbol.function;
        }
    }
    out << "backtrace:\n";
    for (std::size_t i = 0; i < report.frames.size(); ++i) {
        const auto symbol = resolver.resolve(report.frames[i], true);
        out << "  #" << i << ' ' << RawCrashReport::hex(report.frames[i]) << ' ' << symbol.text
            << '\n';
    }
    if (!report.log.empty()) {
        out << "log:\n";
        for (const std::string& line : report.log) out << "  " << line << '\n';
    }
    result.ok = true;
    result.text = out.str();
    return result;
}

}  // namespace nm
