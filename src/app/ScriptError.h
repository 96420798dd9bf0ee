#pragma once

#include <stdexcept>

namespace nm {

// A script that cannot run as written: an unknown command, a bad argument, a broken string.
// Thrown while a script is read, never while it runs.
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace nm
