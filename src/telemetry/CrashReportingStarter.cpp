/*
 * Asks the crash reporter to check its dependencies and enables fatal crash reports once they
 * prove available. The outcome arrives in a callback, and nothing here tries again: with no
 * reporter, or with any other status, the component logs an error and leaves the reporter's
 * settings alone.
 */
#include "telemetry/CrashReportingStarter.h"

#include <string>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/services/CrashReporter.h"

namespace nm {

void CrashReportingStarter::start() {
    CrashReporter* reporter = engine().services().crashReporter;
    if (!reporter) {
        Debug::error("Could not resolve all crash reporting dependencies: no crash reporter");
        return;
    }
    // The reporter is process-wide and outlives this component, so the continuation holds it
    // rather than the component.
    reporter->checkAndFixDependencies(
        engine().mainThread(), [reporter](CrashDependencyStatus status) {
            // Enabling has to wait for this check, so every status but Available leaves before it.
            if (status != CrashDependencyStatus::Available) {
                Debug::error("Could not resolve all crash reporting dependencies: " +
                             std::string(crashDependencyStatusName(status)));
                return;
            }
            reporter->log("Crash reporting initialized successfully");
            reporter->enableFatalCrashes(true);
        });
}

}  // namespace nm
