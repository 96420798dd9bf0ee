#pragma once

#include <functional>

#include "app/ScriptRunner.h"

namespace nm {

class RecordingAnalytics;

// `expect event NAME [SECOND]`: the game has sent an analytics event of that name (a progression
// event's first name, a design or named event's name), and for a progression event with that
// second name; `expect events NAME COUNT`: it has sent COUNT of them. `events` gives the run's
// recorded events (null when there are none to look at).
void addAnalyticsCommands(ScriptRunner& runner, std::function<const RecordingAnalytics*()> events);

}  // namespace nm
