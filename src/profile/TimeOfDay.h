#pragma once

namespace nm {

// Time of day of a run, as stored under "CurrentTimeSelected".
enum class TimeOfDay { Noon = 0, Evening = 1, Night = 2 };

}  // namespace nm
