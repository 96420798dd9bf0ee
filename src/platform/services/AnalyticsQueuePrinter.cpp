/*
 * Pages through the queue by sequence and writes each event as one line, removing nothing.
 */
#include "platform/services/AnalyticsQueuePrinter.h"

#include "platform/services/AnalyticsQueue.h"

namespace nm {

std::int64_t AnalyticsQueuePrinter::print(AnalyticsQueue& queue, std::ostream& out) {
    std::int64_t lines = 0;
    std::int64_t after = 0;
    // Pages keep memory flat for a full queue.
    for (auto page = queue.oldest(1000); !page.empty(); page = queue.oldest(1000, after)) {
        for (const StoredAnalyticsEvent& event : page) out << event.toJson() << '\n';
        lines += static_cast<std::int64_t>(page.size());
        // The next page starts above this sequence; without it the same events would be printed
        // again.
        after = page.back().sequence;
    }
    return lines;
}

}  // namespace nm
