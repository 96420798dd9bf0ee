#pragma once

#include <string>

namespace nm {

// The GNU build id of the running executable in hex, "unknown" when it was linked without one.
// Tells whether a crash report was written by this very build.
class BuildId {
  public:
    static const std::string& ofExecutable();
};

}  // namespace nm
