/*
 * Assembles store addresses as plain strings from the caller's names and the values in
 * StoreLinkConfig; opening them is left to the caller.
 */
#include "telemetry/StoreLink.h"

#include <cctype>
#include <cstdio>

#include "telemetry/StoreLinkConfig.h"

namespace nm {
namespace {

// Query values are percent-encoded so no name can add parameters or change the address.
std::string encodeQueryValue(std::string_view value) {
    std::string out;
    // Unsigned, because std::isalnum is undefined for the negative values a plain char can take on
    // non-ASCII bytes.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for '%', two hex digits and the terminator: '&' becomes "%26".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string storePage(std::string_view page, std::string_view id) {
    return std::string(StoreLinkConfig::storeHost) + "/store/apps/" + std::string(page) +
           "?id=" + encodeQueryValue(id);
}

}  // namespace

std::string storeLink(std::string_view packageName, std::string_view appIdentifier) {
    // "%3D" is an already encoded '=', so utm_source and the identifier stay together as the
    // single value of `referrer`.
    return storePage("details", packageName) + "&referrer=utm_source%3D" +
           encodeQueryValue(appIdentifier);
}

std::string appDetailsLink(std::string_view packageName) {
    return storePage("details", packageName);
}

std::string developerPageLink() {
    return storePage("developer", StoreLinkConfig::developerName);
}

std::string privacyPolicyLink() {
    return std::string(StoreLinkConfig::privacyPolicy);
}

}  // namespace nm
