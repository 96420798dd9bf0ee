#pragma once

namespace nm {

// Time of day of a level record. "CurrentTimeSelected" stores it plus one (1 noon, 2 evening,
// 3 night), as the stages panel numbers its times.
enum class TimeOfDay { Noon = 0, Evening = 1, Night = 2 };

}  // namespace nm
