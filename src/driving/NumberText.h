#pragma once

#include <string>

namespace nm {

// Numbers as the run's labels show them.
namespace NumberText {

// A fixed number of decimals ("F2" shows 2.5 as "2.50").
std::string fixed(double value, int decimals);
// The shortest text that reads back as the same float ("2.5", "757").
std::string shortest(float value);

}  // namespace NumberText
}  // namespace nm
