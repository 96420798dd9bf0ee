#pragma once

#include <string>

namespace nm {

// One prize of the timed-rewards package: what it is called and how much of it there is.
struct TimedReward {
    std::string unit;
    int amount = 0;
};

}  // namespace nm
