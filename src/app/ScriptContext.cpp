/*
 * Gives script commands the engine, the clock and the tally. The constructor subscribes to the log
 * and the destructor unsubscribes. advance and runFrames choose between running frames and only
 * moving the clock, by the flag that background and foreground set. pass, fail and expect keep the
 * counts, and setLocation must be called before a line runs so that fail prints the right place.
 */
#include "app/ScriptContext.h"

#include "platform/Debug.h"
#include "platform/Engine.h"

namespace nm {
namespace {

// Enough paths to tell the candidates apart without flooding the output.
constexpr size_t kPathsShown = 4;

}  // namespace

ScriptContext::ScriptContext(Engine& engine, ManualClock& clock, double frameSeconds,
                             std::ostream& out)
    : engine_(engine), clock_(clock), frameSeconds_(frameSeconds), out_(out) {
    // A set, not a list: an hour of play repeats the same lines many times.
    logListener_ =
        Debug::addListener([this](LogLevel, std::string_view line) { logged_.emplace(line); });
}

ScriptContext::~ScriptContext() {
    // The listener holds `this`, so it must be gone before the object is.
    Debug::removeListener(logListener_);
}

void ScriptContext::advance(double seconds) {
    if (inBackground_) {
        clock_.advance(seconds);
        return;
    }
    // Qualified, since the member of the same name would hide the free function.
    nm::advance(engine_, clock_, seconds, frameSeconds_);
}

void ScriptContext::runFrames(long long count) {
    if (inBackground_) {
        clock_.advance(static_cast<double>(count) * frameSeconds_);
        return;
    }
    // The quit is tested before each frame, so a frame that requests it is the last. The clock
    // moves first, so each frame runs at its new time.
    for (long long i = 0; i < count && !engine_.quitRequested(); ++i) {
        clock_.advance(frameSeconds_);
        engine_.frame();
    }
}

void ScriptContext::background() {
    inBackground_ = true;
    engine_.sendBackground();
}

void ScriptContext::foreground() {
    inBackground_ = false;
    engine_.sendForeground();
}

GameObject* ScriptContext::findOne(std::string_view name) {
    auto found = engine_.world().findAll(name);
    if (found.size() == 1) return found.front();
    if (found.empty()) {
        fail("an object named " + std::string(name), "none");
        return nullptr;
    }
    // For six matches the text is `6:` with four paths, then `, ...`.
    std::string paths = std::to_string(found.size()) + ":";
    for (size_t i = 0; i < found.size() && i < kPathsShown; ++i) {
        paths += (i ? ", " : " ") + found[i]->path();
    }
    if (found.size() > kPathsShown) paths += ", ...";
    fail("one object named " + std::string(name), paths);
    return nullptr;
}

void ScriptContext::setLocation(std::string_view file, int line) {
    file_ = std::string(file);
    line_ = line;
}

void ScriptContext::pass() {
    ++passed_;
}

void ScriptContext::fail(std::string_view expected, std::string_view got) {
    ++failed_;
    out_ << file_ << ':' << line_ << ": expected " << expected << ", got " << got << '\n';
}

void ScriptContext::expect(bool ok, std::string_view expected, std::string_view got) {
    if (ok) {
        pass();
    } else {
        fail(expected, got);
    }
}

std::string ScriptContext::summary() const {
    return std::to_string(passed_) + " passed, " + std::to_string(failed_) + " failed";
}

void ScriptContext::writeSummary() {
    out_ << summary() << std::endl;
}

}  // namespace nm
