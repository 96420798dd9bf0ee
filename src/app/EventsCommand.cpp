/*
 * Prints the stored analytics queue for reading only: a missing file counts as an empty queue and
 * is not created.
 */
#include "app/EventsCommand.h"

#include <filesystem>

#include "platform/services/AnalyticsQueue.h"
#include "platform/services/AnalyticsQueuePrinter.h"
#include "platform/services/StoragePaths.h"

namespace nm {

int printStoredEvents(std::ostream& out, std::ostream& err) {
    const std::string path = StoragePaths::analyticsQueueFile();
    std::error_code ec;
    // With the error code, a path that cannot be examined throws nothing and also ends here with
    // 0.
    if (path.empty() || !std::filesystem::exists(path, ec)) return 0;  // nothing recorded yet
    AnalyticsQueue queue({.path = path, .capacity = 100000, .createIfMissing = false});
    if (!queue.isOpen()) {
        err << "nearmiss events: " << queue.openMessage() << '\n';
        return 1;
    }
    AnalyticsQueuePrinter::print(queue, out);
    return 0;
}

}  // namespace nm
