/*
 * Decides whether the crash directory can be used, switches the fatal-crash handler on and off,
 * and reports what earlier runs left behind. The directory check has to succeed before
 * enableFatalCrashes(true) takes effect, because its outcome is kept in checked_ and status_ and
 * read there. Reporting earlier crashes needs only the directory path: every report found yields
 * one notice for the debug log and the game's log file, and is marked seen after that.
 */
#include "platform/services/CrashReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "platform/Debug.h"
#include "platform/services/BuildId.h"
#include "platform/services/CrashHandler.h"
#include "platform/services/PendingCrashReports.h"
#include "platform/services/StoragePaths.h"
#include "platform/services/XdgDirectories.h"

namespace nm {

std::string_view crashDependencyStatusName(CrashDependencyStatus status) {
    switch (status) {
        case CrashDependencyStatus::Available:
            return "Available";
        case CrashDependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case CrashDependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
    }
    return "UnavailableMissing";
}

CrashReporter& CrashReporter::defaultInstance() {
    static CrashReporter reporter;
    return reporter;
}

CrashReporter::CrashReporter() : directory_(StoragePaths::crashReportDirectory()) {}

CrashDependencyStatus CrashReporter::checkAndFixDependencies() {
    checked_ = true;
    if (directory_.empty() || !XdgDirectories::makeDirectories(directory_, 0700).empty()) {
        return status_ = CrashDependencyStatus::UnavailableMissing;
    }
    // Probing with a real file also catches read-only file systems, which access() does not.
    const std::string probe = directory_ + "/.probe-" + std::to_string(::getpid());
    // The process id in the name keeps two running copies of the game from probing with the same
    // file.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return status_ = CrashDependencyStatus::UnavailablePermission;
    ::close(fd);
    ::unlink(probe.c_str());
    return status_ = CrashDependencyStatus::Available;
}

// The check itself runs here, before this returns; only the continuation waits in the queue. It is
// given the status by value, so a later check does not change what it is told.
void CrashReporter::checkAndFixDependencies(MainThreadQueue& mainThread,
                                            DependencyContinuation continuation) {
    const CrashDependencyStatus status = checkAndFixDependencies();
    mainThread.post([status, continuation = std::move(continuation)] { continuation(status); });
}

void CrashReporter::log(std::string_view line) {
    CrashHandler::addLogLine(line);
}

void CrashReporter::enableFatalCrashes(bool on) {
    if (!on) {
        CrashHandler::uninstall();
        return;
    }
    // setDirectory clears checked_ but leaves status_ as it was, so status_ alone could still say
    // Available for the directory used before.
    if (!checked_ || status_ != CrashDependencyStatus::Available) {
        Debug::error("Crash reporting cannot start: the crash directory is not available");
        return;
    }
    if (!CrashHandler::install(directory_, BuildId::ofExecutable())) {
        Debug::error("Crash reporting cannot start: the crash directory path is too long");
    }
}

bool CrashReporter::fatalCrashesEnabled() const {
    return CrashHandler::installed();
}

int CrashReporter::reportPreviousCrashes() {
    if (directory_.empty()) return 0;
    auto reports = PendingCrashReports::process(directory_);
    for (auto& report : reports) {
        // seenPath stands in when there is no reportPath. The reference points into the report, so
        // the notice is built before markSeen is handed that report.
        const std::string& where = report.reportPath.empty() ? report.seenPath : report.reportPath;
        const std::string notice =
            "The previous run crashed: " + report.summary + ", report: " + where;
        Debug::warning(notice);
        appendToGameLog(notice);
        PendingCrashReports::markSeen(report);
    }
    return static_cast<int>(reports.size());
}

std::string CrashReporter::gameLogPath() const {
    // With the directory /data/crash the result is /data/nearmiss.log; with no directory the path
    // is empty.
    if (directory_.empty()) return {};
    return (std::filesystem::path(directory_).parent_path() / "nearmiss.log").string();
}

void CrashReporter::appendToGameLog(const std::string& line) const {
    const int fd = ::open(gameLogPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        Debug::error("Cannot write the game's log file " + gameLogPath());
        return;
    }
    // Ten characters of date, the T, eight of time, the Z and a space make 21, so with the
    // terminator a four-digit year fits in 32 bytes.
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ ", &utc);
    const std::string text = stamp + line + "\n";
    // One write with O_APPEND: the line lands whole even beside another copy of the game.
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        Debug::error("Cannot write the game's log file " + gameLogPath());
    }
    ::close(fd);
}

}  // namespace nm
