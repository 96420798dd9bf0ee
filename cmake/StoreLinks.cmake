# Turns data/store_links.json into compiled-in configuration of the cross-promotion links.
set(STORE_LINKS_JSON ${CMAKE_SOURCE_DIR}/data/store_links.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${STORE_LINKS_JSON})
file(READ ${STORE_LINKS_JSON} store_links)

string(JSON store_host ERROR_VARIABLE err GET "${store_links}" storeHost)
if(err OR NOT store_host MATCHES "^https?://[A-Za-z0-9.-]+$")
  message(FATAL_ERROR "data/store_links.json: storeHost must be an http(s) origin (${err})")
endif()
string(JSON count ERROR_VARIABLE err LENGTH "${store_links}" promotedPackages)
if(err)
  message(FATAL_ERROR "data/store_links.json: promotedPackages must be a list (${err})")
endif()
set(packages "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON package GET "${store_links}" promotedPackages ${i})
  if(NOT package MATCHES "^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$")
    message(FATAL_ERROR "data/store_links.json: \"${package}\" is not a package name")
  endif()
  string(APPEND packages "        \"${package}\",\n")
endforeach()

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/telemetry/StoreLinkConfig.h CONTENT "#pragma once

#include <array>
#include <string_view>

namespace nm {

// Generated from data/store_links.json.
struct StoreLinkConfig {
    static constexpr std::string_view storeHost = \"${store_host}\";
    static constexpr std::array<std::string_view, ${count}> promotedPackages = {
${packages}    };
};

}  // namespace nm
")
