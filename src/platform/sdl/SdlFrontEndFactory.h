#pragma once

#include "platform/FrontEnd.h"

namespace nm {

// The SDL front end, for the program to hand to the app; includes no SDL header.
std::unique_ptr<FrontEnd> openSdlFrontEnd(Engine& engine, const FrontEndSettings& settings,
                                          std::string& problem);

}  // namespace nm
