#include "menu/FillPercent.h"

#include <cmath>

namespace nm {

std::string fillPercentText(float fillAmount) {
    // nearbyint rounds in the default mode, to nearest with ties to even.
    const auto percent = static_cast<long>(std::nearbyint(fillAmount * 100.0f));
    return std::to_string(percent) + " %";
}

}  // namespace nm
