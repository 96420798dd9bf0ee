/*
 * Joins the build's version and commit constants into one line.
 */
#include "app/AppVersion.h"

#include "app/BuildVersion.h"

namespace nm {

std::string versionLine() {
    return std::string("nearmiss ") + kBuildVersion + " (commit " + kBuildCommit + ")";
}

}  // namespace nm
