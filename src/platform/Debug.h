#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nm {

enum class LogLevel { Info, Warning, Error };

// The debug log. Lines go to stderr unless a sink is installed; tests install a capture.
// Main thread only, like the rest of the game; other threads post through MainThreadQueue.
class Debug {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void log(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
    static void write(LogLevel level, std::string_view line);

    // Replaces the sink; returns the previous one so it can be restored.
    static Sink setSink(Sink sink);
    // Whether lines without an installed sink reach stderr (the engine's own log output). Sinks
    // and listeners see every line either way.
    static void setConsoleOutput(bool enabled);

    // Extra observers (the simulator's trace) that see every line after the sink.
    static int addListener(Sink listener);
    static void removeListener(int id);
};

// Captures every log line while alive, restoring the previous sink afterwards.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view line) const;
    int count(std::string_view line) const;
    void clear() { lines_.clear(); }

  private:
    Debug::Sink previous_;
    std::vector<std::string> lines_;
};

}  // namespace nm
