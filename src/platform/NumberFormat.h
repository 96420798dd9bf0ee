#pragma once

#include <string>

namespace nm {

// Numbers as the game's labels show them.
namespace numbers {

// A fixed number of decimals, rounded half away from zero ("0.0" shows 2.75 as "2.8").
std::string fixed(double value, int decimals);
// The shortest text that reads back as the same float ("0.1", "10", "2.5").
std::string shortest(float value);
// Whole seconds as six digits with a colon after every two: 205 shows as "00:02:05".
std::string clockDigits(double seconds);

}  // namespace numbers
}  // namespace nm
