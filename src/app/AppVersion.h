#pragma once

#include <string>

namespace nm {

// "nearmiss 1.0.0 (commit 0123456789ab)": what `nearmiss --version` prints.
std::string versionLine();

}  // namespace nm
