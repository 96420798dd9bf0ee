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

namespace nm {
namespace {

struct Mapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    std::uintptr_t offset = 0;
    std::string path;
};

struct RawReport {
    std::string reason;
    std::string signal;
    std::string exception;
    std::string fault;
    std::string time;
    std::string pid;
    std::string build;
    std::string executable;
    std::optional<std::uintptr_t> pc;
    std::vector<std::uintptr_t> frames;
    std::vector<std::string> log;
    std::vector<Mapping> maps;
};

std::optional<std::uintptr_t> parseHex(std::string_view text) {
    if (text.starts_with("0x")) text.remove_prefix(2);
    std::uintptr_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// "start-end perms offset dev inode path"; only mappings of files are kept.
std::optional<Mapping> parseMapping(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string range, perms, offset, device, inode, path;
    if (!(in >> range >> perms >> offset >> device >> inode)) return std::nullopt;
    std::getline(in >> std::ws, path);
    const auto dash = range.find('-');
    if (path.empty() || path[0] != '/' || dash == std::string::npos) return std::nullopt;
    const auto start = parseHex(std::string_view(range).substr(0, dash));
    const auto end = parseHex(std::string_view(range).substr(dash + 1));
    const auto fileOffset = parseHex(offset);
    if (!start || !end || !fileOffset || *end <= *start) return std::nullopt;
    return Mapping{*start, *end, *fileOffset, path};
}

std::vector<Mapping> currentMaps() {
    std::vector<Mapping> maps;
    std::ifstream in("/proc/self/maps");
    for (std::string line; std::getline(in, line);) {
        if (auto mapping = parseMapping(line)) maps.push_back(std::move(*mapping));
    }
    return maps;
}

std::optional<RawReport> parse(std::string_view raw) {
    RawReport report;
    bool header = true;
    bool inMaps = false;
    while (!raw.empty()) {
        const auto newline = raw.find('\n');
        std::string_view line = raw.substr(0, newline);
        raw.remove_prefix(newline == std::string_view::npos ? raw.size() : newline + 1);
        if (header) {
            if (line != "NearMiss crash report") return std::nullopt;
            header = false;
            continue;
        }
        if (inMaps) {
            if (auto mapping = parseMapping(line)) report.maps.push_back(std::move(*mapping));
            continue;
        }
        if (line == "maps") {
            inMaps = true;
            continue;
        }
        const auto space = line.find(' ');
        const std::string_view key = line.substr(0, space);
        const std::string value(space == std::string_view::npos ? "" : line.substr(space + 1));
        if (key == "reason") report.reason = value;
        if (key == "signal") report.signal = value;
        if (key == "exception") report.exception = value;
        if (key == "fault") report.fault = value;
        if (key == "time") report.time = value;
        if (key == "pid") report.pid = value;
        if (key == "build") report.build = value;
        if (key == "executable") report.executable = value;
        if (key == "log") report.log.push_back(value);
        if (key == "pc") report.pc = parseHex(value);
        if (key == "frame") {
            if (auto address = parseHex(value)) report.frames.push_back(*address);
        }
    }
    if (header) return std::nullopt;
    return report;
}

std::string hex(std::uintptr_t value) {
    char text[2 + 2 * sizeof value + 1];
    std::snprintf(text, sizeof text, "0x%jx", static_cast<std::uintmax_t>(value));
    return text;
}

std::string baseName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

std::string demangle(const char* name) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = demangled ? demangled : name;
    std::free(demangled);
    return result;
}

class Resolver {
  public:
    Resolver(const RawReport& report)
        : report_(report),
          current_(currentMaps()),
          otherBuild_(report.build != BuildId::ofExecutable()) {}

    struct Symbol {
        std::string function;  // empty when unknown
        std::string text;      // function+offset (module), or module+offset
    };

    // Return addresses point after their call, so they are looked up one byte earlier.
    Symbol resolve(std::uintptr_t address, bool returnAddress) const {
        const std::uintptr_t back = returnAddress ? 1 : 0;
        const std::uintptr_t lookup = address - back;
        const Mapping* then = find(report_.maps, lookup);
        if (!then) return {{}, "??"};
        const std::uintptr_t fileOffset = lookup - then->start + then->offset;
        const std::string module = baseName(then->path);
        const std::string raw = module + "+" + hex(fileOffset + back);
        if (otherBuild_ && then->path == report_.executable) return {{}, raw + " (other build)"};
        for (const Mapping& now : current_) {
            if (now.path != then->path || fileOffset < now.offset ||
                fileOffset >= now.offset + (now.end - now.start)) {
                continue;
            }
            const std::uintptr_t here = now.start + (fileOffset - now.offset);
            Dl_info info{};
            if (dladdr(reinterpret_cast<void*>(here), &info) == 0 || !info.dli_sname) break;
            const std::string function = demangle(info.dli_sname);
            const auto saddr = reinterpret_cast<std::uintptr_t>(info.dli_saddr);
            return {function, function + "+" + hex(here + back - saddr) + " (" + module + ")"};
        }
        return {{}, raw};
    }

  private:
    static const Mapping* find(const std::vector<Mapping>& maps, std::uintptr_t address) {
        for (const Mapping& mapping : maps) {
            if (address >= mapping.start && address < mapping.end) return &mapping;
        }
        return nullptr;
    }

    const RawReport& report_;
    std::vector<Mapping> current_;
    bool otherBuild_;
};

std::string formatTime(const std::string& seconds) {
    long long value = 0;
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
    const std::optional<RawReport> parsed = parse(raw);
    if (!parsed) {
        result.error = "not a crash report";
        return result;
    }
    const RawReport& report = *parsed;
    const Resolver resolver(report);
    std::ostringstream out;
    out << "NearMiss crash report\n";
    if (report.reason == "exception") {
        result.summary = "uncaught exception (" + report.exception + ")";
        out << "reason: uncaught exception: " << report.exception << '\n';
    } else {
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
        const auto symbol = resolver.resolve(*report.pc, false);
        out << "crashed at: " << hex(*report.pc) << ' ' << symbol.text << '\n';
        if (report.reason != "exception" && !symbol.function.empty()) {
            result.summary += " in " + symbol.function;
        }
    }
    out << "backtrace:\n";
    for (std::size_t i = 0; i < report.frames.size(); ++i) {
        const auto symbol = resolver.resolve(report.frames[i], true);
        out << "  #" << i << ' ' << hex(report.frames[i]) << ' ' << symbol.text << '\n';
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
