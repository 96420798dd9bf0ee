#pragma once

#include <string>
#include <vector>

namespace nm {

// The reports earlier runs left in the crash directory. Each <name>.crash (or .crash.partial,
// cut short by a crash while writing it) is symbolized into <name>.txt beside it; once shown,
// `markSeen` renames it <name>.crash.seen, so that it is reported once and both stay for a
// later upload.
class PendingCrashReports {
  public:
    struct Report {
        std::string rawPath;     // where the raw report is now
        std::string seenPath;    // where `markSeen` moves it (.crash.seen)
        std::string reportPath;  // the symbolized .txt; empty when it could not be written
        std::string summary;     // CrashReportSymbolizer's phrase, or why the report is unreadable
    };

    static std::vector<Report> process(const std::string& directory);
    // Keeps the report from being shown again; rawPath then names where it went.
    static void markSeen(Report& report);
};

}  // namespace nm
