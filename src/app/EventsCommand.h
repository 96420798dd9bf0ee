#pragma once

#include <ostream>

namespace nm {

// `nearmiss events`: prints the analytics events waiting in the stored queue as JSON lines.
// Returns the exit code: 0, or 1 when the queue cannot be read.
int printStoredEvents(std::ostream& out, std::ostream& err);

}  // namespace nm
