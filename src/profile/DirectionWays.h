#pragma once

namespace nm {

// Traffic direction of a run, as stored under "SelectedModeIndex".
enum class DirectionWays { one = 0, two = 1 };

}  // namespace nm
