#pragma once

namespace nm {

// The traffic mode as stored under "SelectedModeIndex".
enum class TrafficMode { OneWay = 0, TwoWay = 1, TimeAttack = 2, Bomb = 3 };

}  // namespace nm
