/*
 * Resolves per-user base directories from the environment and creates directory chains. The
 * environment is read afresh on each call, and looking up a base directory creates nothing.
 */
#include "platform/services/XdgDirectories.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace nm {
namespace {

// Relative values are invalid for XDG variables and are ignored, as the XDG rules ask.
std::string fromEnvironment(const char* variable, const char* fallbackBelowHome) {
    const char* xdg = std::getenv(variable);
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + fallbackBelowHome;
    return {};
}

}  // namespace

std::string XdgDirectories::dataHome() {
    return fromEnvironment("XDG_DATA_HOME", "/.local/share");
}

std::string XdgDirectories::stateHome() {
    return fromEnvironment("XDG_STATE_HOME", "/.local/state");
}

std::string XdgDirectories::makeDirectories(const std::string& path, mode_t mode) {
    if (path.empty()) return "empty path";
    // Starting the search at 1 skips a leading slash: "/a/b" makes "/a", then "/a/b", where npos
    // makes substr take the whole path.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST) {
            return "cannot create " + prefix + ": " + std::strerror(errno);
        }
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    // mkdir reports EEXIST for a plain file too, so the final path is checked to be a directory.
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return path + " is not a directory";
    }
    return {};
}

}  // namespace nm
