#pragma once

#include <string>
#include <string_view>

#include "platform/services/RemoteConfigService.h"

namespace nm {

// Reads a configuration body: one JSON object of key -> value. Strings are taken as they are;
// other values become their text: numbers as written, true/false, null as "" (the same as an
// undefined key, so readers fall back), arrays and objects as compact JSON. Anything else
// (another top-level value, malformed or truncated JSON, ill-formed UTF-8, NUL bytes) is
// rejected as a whole.
class RemoteConfigParser {
  public:
    struct Result {
        bool ok = false;
        RemoteConfigTable values;
        // Why the body was rejected; never quotes the body.
        std::string error;
    };

    static Result parse(std::string_view body);
};

}  // namespace nm
