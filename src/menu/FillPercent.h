#pragma once

#include <string>

namespace nm {

// A fill amount as the loading bars print it: the nearest whole percent, halves going to the
// even neighbour (49.5 and 50.5 both give 50), then " %".
std::string fillPercentText(float fillAmount);

}  // namespace nm
