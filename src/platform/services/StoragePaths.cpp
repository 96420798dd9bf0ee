/*
 * Builds each storage path by appending the game's folder and a fixed name to an XDG base
 * directory.
 */
#include "platform/services/StoragePaths.h"

#include "platform/services/XdgDirectories.h"

namespace nm {
namespace {

// An empty base stays empty instead of becoming a path under the filesystem root.
std::string below(const std::string& base, const char* name) {
    return base.empty() ? std::string() : base + "/nearmiss/" + name;
}

}  // namespace

std::string StoragePaths::preferencesFile() {
    return below(XdgDirectories::dataHome(), "prefs.db");
}

std::string StoragePaths::analyticsQueueFile() {
    return below(XdgDirectories::stateHome(), "analytics.db");
}

std::string StoragePaths::crashReportDirectory() {
    return below(XdgDirectories::stateHome(), "crashes");
}

}  // namespace nm
