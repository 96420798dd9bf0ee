#pragma once

#include <cstdint>
#include <ostream>

namespace nm {

class AnalyticsQueue;

// `nearmiss events`: the stored queue as JSON lines, oldest first, one event per line in the
// form the collector receives. Returns the number of lines written.
class AnalyticsQueuePrinter {
  public:
    static std::int64_t print(AnalyticsQueue& queue, std::ostream& out);
};

}  // namespace nm
