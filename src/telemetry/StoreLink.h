#pragma once

#include <string>
#include <string_view>

namespace nm {

// The store's details page of a promoted app, with a referrer naming this game:
// <host>/store/apps/details?id=<package>&referrer=utm_source%3D<this app's identifier>.
std::string storeLink(std::string_view packageName, std::string_view appIdentifier);
// The store's details page of an app: <host>/store/apps/details?id=<package>.
std::string appDetailsLink(std::string_view packageName);
// The developer's page on the store: <host>/store/apps/developer?id=<developer's store name>.
std::string developerPageLink();
std::string privacyPolicyLink();

}  // namespace nm
