# Builds data/levels.json and data/vehicles.json into the game as text. The game checks them when
# it starts, so a broken file stops it with a message naming the file and the field.
set(DATA_FILE_MEMBERS "")
foreach(name levels vehicles)
  set(path ${CMAKE_SOURCE_DIR}/data/${name}.json)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  file(READ ${path} text)
  string(FIND "${text}" ")nmdata\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "data/${name}.json must not contain )nmdata\"")
  endif()
  string(APPEND DATA_FILE_MEMBERS
         "    static constexpr std::string_view ${name} = R\"nmdata(${text})nmdata\";\n")
endforeach()

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/driving/DataFiles.h @ONLY CONTENT "#pragma once

#include <string_view>

namespace nm {

// Generated from the files in data/.
struct DataFiles {
@DATA_FILE_MEMBERS@};

}  // namespace nm
")
