#pragma once

#include <sys/types.h>

#include <string>

namespace nm {

// Where per-user files live: $XDG_DATA_HOME / $XDG_STATE_HOME when they are absolute paths,
// else the fallbacks under $HOME. An empty result means no usable home directory.
class XdgDirectories {
  public:
    static std::string dataHome();
    static std::string stateHome();

    // mkdir -p; new directories get `mode`. Returns an empty string on success, else the reason.
    static std::string makeDirectories(const std::string& path, mode_t mode);
};

}  // namespace nm
