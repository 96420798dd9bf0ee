/*
 * Sends every log line to the installed sink or, without one, to stderr if console output is on,
 * and after that to the listeners. Everything works on one shared state that has no lock.
 * LogCapture takes the sink slot for its lifetime, so nested captures must end in reverse order of
 * creation for each to put back the right sink.
 */
#include "platform/Debug.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace nm {
namespace {

struct LogState {
    Debug::Sink sink;
    std::map<int, Debug::Sink> listeners;
    int nextListener = 1;
    bool console = true;
};

// Built on first use, so a line logged during static initialisation already finds it.
LogState& state() {
    static LogState s;
    return s;
}

void writeToStderr(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

}  // namespace

void Debug::log(std::string_view line) {
    write(LogLevel::Info, line);
}
void Debug::warning(std::string_view line) {
    write(LogLevel::Warning, line);
}
void Debug::error(std::string_view line) {
    write(LogLevel::Error, line);
}

void Debug::write(LogLevel level, std::string_view line) {
    auto& s = state();
    if (s.sink) {
        s.sink(level, line);
    } else if (s.console) {
        writeToStderr(level, line);
    }
    // Ids only grow, so map order is the order in which listeners were added.
    for (auto& [id, listener] : s.listeners) listener(level, line);
}

Debug::Sink Debug::setSink(Sink sink) {
    auto previous = std::move(state().sink);
    state().sink = std::move(sink);
    return previous;
}

void Debug::setConsoleOutput(bool enabled) {
    state().console = enabled;
}

int Debug::addListener(Sink listener) {
    auto& s = state();
    int id = s.nextListener++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Debug::removeListener(int id) {
    state().listeners.erase(id);
}

LogCapture::LogCapture() {
    // The sink keeps this object's address, so the object must stay in place until the destructor
    // takes the sink out.
    previous_ =
        Debug::setSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Debug::setSink(std::move(previous_));
}

bool LogCapture::contains(std::string_view line) const {
    return count(line) > 0;
}

int LogCapture::count(std::string_view line) const {
    // Compares whole lines: "saved" does not count "game saved".
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace nm
