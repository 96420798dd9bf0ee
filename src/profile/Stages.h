#pragma once

namespace nm {

// Stage of a run, as stored under "CurrentStageSelected" (the road pool builds its city road
// set for Snow).
enum class Stages { Forest = 0, Snow = 1, Desert = 2 };

}  // namespace nm
