# Turns data/ad_units.json into the compiled-in defaults of the fourteen ad-unit keys, checking
# each id's form so a bad build configuration stops the build instead of reaching players.
set(AD_UNITS_JSON ${CMAKE_SOURCE_DIR}/data/ad_units.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${AD_UNITS_JSON})
file(READ ${AD_UNITS_JSON} ad_units)

set(mediation_keys maxInter1 maxInter2 maxInter3 maxOpen maxRW maxBanner maxMrec)
set(network_keys admobInter1 admobInter2 admobInter3 admobOpen admobRW admobBanner admobMrec)
set(lines "")
foreach(key ${mediation_keys} ${network_keys})
  string(JSON id ERROR_VARIABLE err GET "${ad_units}" ${key})
  if(err)
    message(FATAL_ERROR "data/ad_units.json: ${key} is missing (${err})")
  endif()
  if(key IN_LIST mediation_keys)
    set(form "^[0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F]$")
  else()
    set(form "^ca-app-pub-[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]/[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
  endif()
  if(NOT id MATCHES "${form}")
    message(FATAL_ERROR "data/ad_units.json: ${key} = \"${id}\" is not a valid ad-unit id")
  endif()
  string(APPEND lines "    static constexpr std::string_view ${key} = \"${id}\";\n")
endforeach()

set(AD_UNITS_HEADER ${CMAKE_BINARY_DIR}/generated/telemetry/AdUnitDefaults.h)
file(CONFIGURE OUTPUT ${AD_UNITS_HEADER} CONTENT "#pragma once

#include <string_view>

namespace nm {

// Generated from data/ad_units.json.
struct AdUnitDefaults {
${lines}};

}  // namespace nm
")
