/*
 * Reads the text of a crash report back into fields, line by line, and formats addresses. parse
 * goes through three stages: the header line, the key lines and, after "maps", the memory map,
 * which runs to the end of the text. Past the header, a damaged line costs only its own data, so a
 * report cut short still gives what was written before the cut.
 */
#include "platform/services/RawCrashReport.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace nm {
namespace {

// from_chars does not accept a 0x prefix, so it is removed first. "0x1f" gives 31; "1fz", an empty
// text or a value too large for uintptr_t gives nullopt.
std::optional<std::uintptr_t> parseHex(std::string_view text) {
    if (text.starts_with("0x")) text.remove_prefix(2);
    std::uintptr_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string RawCrashReport::hex(std::uintptr_t value) {
    // Room for "0x", two digits per byte and the terminator: 19 characters when uintptr_t has 8
    // bytes.
    char text[2 + 2 * sizeof value + 1];
    std::snprintf(text, sizeof text, "0x%jx", static_cast<std::uintmax_t>(value));
    return text;
}

// "start-end perms offset dev inode path"
std::optional<RawCrashReport::Mapping> RawCrashReport::parseMapping(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string range, perms, offset, device, inode, path;
    if (!(in >> range >> perms >> offset >> device >> inode)) return std::nullopt;
    // Taking the rest of the line keeps a path with spaces whole. An anonymous mapping has nothing
    // left here, so path stays empty.
    std::getline(in >> std::ws, path);
    const auto dash = range.find('-');
    // Names such as [heap] do not begin with a slash and are dropped here.
    if (path.empty() || path[0] != '/' || dash == std::string::npos) return std::nullopt;
    const auto start = parseHex(std::string_view(range).substr(0, dash));
    const auto end = parseHex(std::string_view(range).substr(dash + 1));
    const auto fileOffset = parseHex(offset);
    if (!start || !end || !fileOffset || *end <= *start) return std::nullopt;
    return Mapping{*start, *end, *fileOffset, path};
}

std::optional<RawCrashReport> RawCrashReport::parse(std::string_view raw) {
    RawCrashReport report;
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
        // "frame 0x1f" splits into "frame" and "0x1f". The npos case needs its own branch because
        // npos + 1 is 0, which would make the whole line the value.
        const std::string value(space == std::string_view::npos ? "" : line.substr(space + 1));
        // A repeated key replaces the earlier value, except for log and frame, which collect in
        // the order of the text.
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

}  // namespace nm
