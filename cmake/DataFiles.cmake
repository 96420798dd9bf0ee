# Builds the game's data files into the layer that reads them, as text: data/levels.json and
# data/vehicles.json into driving/DataFiles.h, data/wheel_sectors.json into
# rewards/RewardDataFiles.h. The game checks them when it starts, so a broken file stops it with
# a message naming the file and the field.
function(nearmiss_data_header header struct)
  set(members "")
  foreach(name ${ARGN})
    set(path ${CMAKE_SOURCE_DIR}/data/${name}.json)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(READ ${path} text)
    string(FIND "${text}" ")nmdata\"" clash)
    if(NOT clash EQUAL -1)
      message(FATAL_ERROR "data/${name}.json must not contain )nmdata\"")
    endif()
    string(APPEND members
           "    static constexpr std::string_view ${name} = R\"nmdata(${text})nmdata\";\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/${header} @ONLY CONTENT "#pragma once

#include <string_view>

namespace nm {

// Generated from the files in data/.
struct ${struct} {
${members}};

}  // namespace nm
")
endfunction()

nearmiss_data_header(driving/DataFiles.h DataFiles levels vehicles)
nearmiss_data_header(rewards/RewardDataFiles.h RewardDataFiles wheel_sectors)
