#pragma once

#include <string>

namespace nm {

// What an ad SDK reports when a load, a show or a consent step fails.
struct AdError {
    int code = 0;
    std::string message;
};

}  // namespace nm
