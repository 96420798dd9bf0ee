#pragma once

#include <cstdint>
#include <ostream>

namespace nm {

class AnalyticsQueue;

// `nearmiss events`: the stored queue as JSON lines, oldest first, one event per line in the
// form the collector receives. Returns the number of lines written; a read error ends the
// listing early and is left in the queue's lastError. The queue must be open.
class AnalyticsQueuePrinter {
  public:
    static std::int64_t print(AnalyticsQueue& queue, std::ostream& out);
};

}  // namespace nm
