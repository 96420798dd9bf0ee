#pragma once

#include <cstdint>
#include <string>

namespace nm {

// What one impression of a second-network ad paid.
struct AdValue {
    int64_t valueMicros = 0;  // millionths of the currency unit
    std::string currencyCode;
};

}  // namespace nm
