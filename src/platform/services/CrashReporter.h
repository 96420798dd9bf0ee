#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/MainThreadQueue.h"

namespace nm {

// Why crash reporting can or cannot run: it needs a writable crash directory.
enum class CrashDependencyStatus { Available, UnavailableMissing, UnavailablePermission };

std::string_view crashDependencyStatusName(CrashDependencyStatus status);

// The crash-reporting service. Process-wide, as the signal handlers it installs are; use
// `defaultInstance`. Main thread only.
class CrashReporter {
  public:
    using DependencyContinuation = std::function<void(CrashDependencyStatus)>;

    static CrashReporter& defaultInstance();

    // Before the dependency check, which it asks for again; tests use a directory of their own.
    void setDirectory(std::string directory) {
        directory_ = std::move(directory);
        checked_ = false;
    }
    const std::string& directory() const { return directory_; }

    // Creates the crash directory when missing and checks that a file can be written in it.
    CrashDependencyStatus checkAndFixDependencies();
    // The same, with the continuation run later on the main thread, from the queue.
    void checkAndFixDependencies(MainThreadQueue& mainThread, DependencyContinuation continuation);
    CrashDependencyStatus status() const { return status_; }

    // A line of the crash log: the last lines go into the next crash report.
    void log(std::string_view line);

    // On: fatal signals and uncaught C++ exceptions write a report before the process dies.
    // Needs an Available dependency check; otherwise logs an error and stays off.
    void enableFatalCrashes(bool on);
    bool fatalCrashesEnabled() const;

    // Next start: symbolizes the reports earlier runs left and shows one line for each ("The
    // previous run crashed: ..., report: <path>") as a log warning and in the game's log file;
    // only then is the report marked seen (and kept). Call it before anything can silence the
    // console. Returns how many there were.
    int reportPreviousCrashes();
    // nearmiss.log beside the crash directory: lines the player must find after the console
    // is gone, each after its UTC time.
    std::string gameLogPath() const;

  private:
    CrashReporter();
    void appendToGameLog(const std::string& line) const;

    std::string directory_;
    CrashDependencyStatus status_ = CrashDependencyStatus::UnavailableMissing;
    bool checked_ = false;
};

}  // namespace nm
