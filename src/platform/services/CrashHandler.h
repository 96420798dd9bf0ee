#pragma once

#include <string>
#include <string_view>

namespace nm {

// The process-wide handlers that turn a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE,
// SIGILL) or an uncaught C++ exception into a crash report, then let the process die as it
// would have: the signal is raised again with its default action, the previous terminate
// handler runs.
//
// A report is written as <directory>/crash-<time>-<pid>.crash (first as .partial, renamed
// when complete), mode 0600, in lines: "reason", "signal" or "exception", "fault", "time",
// "pid", "build", "executable", "pc", one "frame" per raw return address, one "log" per recent
// crash-log line, then "maps" followed by a copy of /proc/self/maps. The signal handler runs
// on an alternate stack, so that a stack overflow is reported too: the installing thread's,
// or the one `prepareThread` gave the crashing thread. It only makes async-signal-safe calls
// on storage prepared at install time, apart from backtrace(), which is primed then.
// Main thread only, apart from `prepareThread`.
class CrashHandler {
  public:
    static bool install(const std::string& directory, const std::string& buildId);
    static void uninstall();
    static bool installed();
    // Keeps the line for the next report; the last 16 lines are kept, each cut at 200 bytes.
    static void addLogLine(std::string_view line);
    // Gives the calling thread an alternate signal stack of its own, freed when the thread
    // ends. Every thread the game starts calls it first; whether the handlers are installed
    // yet does not matter.
    static void prepareThread();
};

}  // namespace nm
