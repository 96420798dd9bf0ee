#pragma once

#include <string>

namespace nm {

// The data files built into the game, checked once before anything runs.
class ShippedData {
  public:
    // Empty when every file is good; else the first fault, naming the file and the field.
    static std::string problem();
};

}  // namespace nm
