#include "telemetry/StoreLink.h"

#include <cctype>
#include <cstdio>

#include "telemetry/StoreLinkConfig.h"

namespace nm {
namespace {

// Query values are percent-encoded so no name can add parameters or change the address.
std::string encodeQueryValue(std::string_view value) {
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

std::string storeDetailsLink(std::string_view packageName) {
    return std::string(StoreLinkConfig::storeHost) +
           "/store/apps/details?id=" + encodeQueryValue(packageName);
}

std::string storeLink(std::string_view packageName, std::string_view appIdentifier) {
    return storeDetailsLink(packageName) + "&referrer=utm_source%3D" +
           encodeQueryValue(appIdentifier);
}

}  // namespace nm
