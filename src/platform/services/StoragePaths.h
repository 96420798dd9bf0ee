#pragma once

#include <string>

namespace nm {

// Where the game keeps its files, decided here and nowhere else: on Linux the XDG base
// directories. The player's progress goes under the data directory; what belongs to this
// machine's runs of the game (events waiting to be sent, crash reports) under the state
// directory. Each is empty when neither the XDG variable nor $HOME is an absolute path; missing
// directories are created (0700) by whoever opens the file.
class StoragePaths {
  public:
    // $XDG_DATA_HOME/nearmiss/prefs.db, else ~/.local/share/nearmiss/prefs.db.
    static std::string preferencesFile();
    // $XDG_STATE_HOME/nearmiss/analytics.db, else ~/.local/state/nearmiss/analytics.db.
    static std::string analyticsQueueFile();
    // $XDG_STATE_HOME/nearmiss/crashes, else ~/.local/state/nearmiss/crashes. The game's log
    // file, nearmiss.log, lies beside it (CrashReporter::gameLogPath).
    static std::string crashReportDirectory();
};

}  // namespace nm
