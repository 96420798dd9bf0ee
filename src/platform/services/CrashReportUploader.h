#pragma once

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/Debug.h"
#include "platform/MainThreadQueue.h"
#include "platform/services/Backoff.h"
#include "platform/services/HttpClient.h"

namespace nm {

// Sends the crash reports already shown to the player (<name>.crash.seen in the crash
// directory, see PendingCrashReports) to the collector's crash endpoint, oldest first, one
// POST per report (the body is described in docs/crash-reports.md). A report is deleted once
// the collector accepts it with a 2xx answer; on any other outcome it stays on disk and is sent
// again after a back-off, or after the wait a 429 or 503 answer asks for. Its readable .txt
// copy stays either way.
// Worker thread only (the analytics uploader's); its log lines go through the main-thread
// queue, which must outlive it.
class CrashReportUploader {
  public:
    struct Settings {
        std::string endpointUrl;
        std::string directory;
        std::string installation;  // the analytics queue's installation id
        HttpRequestLimits limits{std::chrono::seconds(5), std::chrono::seconds(15), 64 * 1024};
        Backoff::Settings backoff;
    };

    CrashReportUploader(MainThreadQueue& mainThread, Settings settings);

    // Sends the oldest waiting report. Returns when to try again: at once after a report went,
    // after a wait when it failed; nullopt when none is left.
    std::optional<std::chrono::milliseconds> sendNext(HttpClient& client);

    // The crash endpoint beside an analytics collector: the collector URL with the last segment
    // of its path replaced by "crashes" (https://host/v1/events?k=1 ->
    // https://host/v1/crashes?k=1). Empty when the URL does not parse or libcurl is missing.
    static std::string endpointFor(const std::string& collectorUrl);
    // The JSON body sent for a report file named `name` (crash-<time>-<pid>) with this text.
    static std::string body(std::string_view name, std::string_view raw,
                            std::string_view installation);

  private:
    // The oldest report not sent yet in this run; empty when none.
    std::string oldestWaiting() const;
    void log(LogLevel level, std::string line);

    MainThreadQueue& mainThread_;
    const Settings settings_;
    const Backoff backoff_;
    int failures_ = 0;
    // Accepted in this run though their file could not be deleted: never sent twice.
    std::set<std::string> sent_;
};

}  // namespace nm
