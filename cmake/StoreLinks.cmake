# Turns data/store_links.json into compiled-in configuration of the outward links.
set(STORE_LINKS_JSON ${CMAKE_SOURCE_DIR}/data/store_links.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${STORE_LINKS_JSON})
file(READ ${STORE_LINKS_JSON} store_links)

function(store_links_field out pattern what)
  string(JSON value ERROR_VARIABLE err GET "${store_links}" ${ARGN})
  if(err OR NOT value MATCHES "${pattern}")
    message(FATAL_ERROR "data/store_links.json: ${what} (${err})")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

store_links_field(store_host "^https?://[A-Za-z0-9.-]+$" "storeHost must be an http(s) origin"
                  storeHost)
store_links_field(developer_name "^[A-Za-z0-9][A-Za-z0-9 ._-]*$"
                  "developerName must be letters, digits, spaces, '.', '_' or '-'" developerName)
store_links_field(privacy_policy "^https?://[A-Za-z0-9.-]+(/[A-Za-z0-9._~/-]*)?$"
                  "privacyPolicy must be an http(s) address" privacyPolicy)

string(JSON count ERROR_VARIABLE err LENGTH "${store_links}" promotedGames)
if(err)
  message(FATAL_ERROR "data/store_links.json: promotedGames must be a list (${err})")
endif()
set(games "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  store_links_field(package "^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$"
                    "promotedGames[${i}].package is not a package name" promotedGames ${i} package)
  store_links_field(title "^[A-Za-z0-9][A-Za-z0-9 !&'.:-]*$"
                    "promotedGames[${i}].title must be a plain title" promotedGames ${i} title)
  store_links_field(color "^#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]$"
                    "promotedGames[${i}].color must be #RRGGBB" promotedGames ${i} color)
  store_links_field(glyph "^[A-Z0-9][A-Z0-9]?$"
                    "promotedGames[${i}].glyph must be one or two capitals or digits"
                    promotedGames ${i} glyph)
  string(APPEND games "        PromotedGame{\"${package}\", \"${title}\", 0x${color}, \"${glyph}\"},\n")
endforeach()
string(REPLACE "0x#" "0x" games "${games}")

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/telemetry/StoreLinkConfig.h CONTENT "#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace nm {

// A game of ours the cross-promotion panel shows: its package, its title and its icon (a
// colour as 0xRRGGBB and the letters drawn on it).
struct PromotedGame {
    std::string_view package;
    std::string_view title;
    uint32_t color;
    std::string_view glyph;
};

// Generated from data/store_links.json.
struct StoreLinkConfig {
    static constexpr std::string_view storeHost = \"${store_host}\";
    static constexpr std::string_view developerName = \"${developer_name}\";
    static constexpr std::string_view privacyPolicy = \"${privacy_policy}\";
    static constexpr std::array<PromotedGame, ${count}> promotedGames = {
${games}    };
};

}  // namespace nm
")
