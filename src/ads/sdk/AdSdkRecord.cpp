/*
 * Looks up and prints a record's details in stored order; for a repeated key, detail returns the
 * first value.
 */
#include "ads/sdk/AdSdkRecord.h"

namespace nm {

std::string AdSdkRecord::detail(std::string_view key) const {
    for (const auto& [k, v] : details) {
        if (k == key) return v;
    }
    return {};
}

std::string AdSdkRecord::text() const {
    std::string out = name;
    for (const auto& [k, v] : details) out += " " + k + "=" + v;
    return out;
}

}  // namespace nm
