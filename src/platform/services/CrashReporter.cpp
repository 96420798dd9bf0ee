#include "platform/services/CrashReporter.h"

#include <fcntl.h>
#include <unistd.h>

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
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return status_ = CrashDependencyStatus::UnavailablePermission;
    ::close(fd);
    ::unlink(probe.c_str());
    return status_ = CrashDependencyStatus::Available;
}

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
    const auto reports = PendingCrashReports::process(directory_);
    for (const auto& report : reports) {
        const std::string& where = report.reportPath.empty() ? report.rawPath : report.reportPath;
        Debug::warning("The previous run crashed: " + report.summary + ", report: " + where);
    }
    return static_cast<int>(reports.size());
}

}  // namespace nm
