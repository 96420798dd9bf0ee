#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/MainThreadQueue.h"
#include "platform/services/AnalyticsQueue.h"
#include "platform/services/Backoff.h"
#include "platform/services/CrashReportUploader.h"
#include "platform/services/HttpClient.h"

namespace nm {

// Delivers the analytics queue to a collector, oldest events first.
//
// Protocol: POST {"events":[event, ...]} with at most `batchSize` events, each carrying its
// unique "id" so that the collector can drop one it has seen before (an event accepted just
// before the app died is sent again on the next run).
// - 2xx: every event of the batch is accepted and removed from the queue.
// - 400 or 422: the batch is refused as malformed. A body {"rejected":["id", ...]} names the
//   malformed events: they are dropped and the rest is sent again at once (a list naming none
//   of the batch is treated as a server error). Without such a list the whole batch is
//   dropped. A warning counts the dropped events.
// - Anything else (5xx, 408, 429, a redirect that would drop the POST, other statuses,
//   timeouts, no connection): nothing is removed; the batch is sent again after a capped
//   exponential back-off with jitter, or, for a 429 or 503 with a readable Retry-After, after
//   the wait it asks for (at most `maxRetryAfter`, which is logged).
//
// With a crash directory set, the same worker also sends the crash reports earlier runs left
// to the collector's crash endpoint (CrashReportUploader), with a back-off of their own: a
// failing crash endpoint never holds back the events, nor the other way round.
//
// Threads: a worker reads each batch from the queue, sends it and removes what the verdict
// settles before it reads the next, so an event is removed only once the collector has it
// (a kill in between sends it again, under the same id). The counts and log lines of each
// verdict reach the main thread through the main-thread queue. The main thread never waits on
// the worker, nor on the queue's storage for it; `stop` returns within a second even with a
// request in flight. The main-thread queue and the analytics queue must outlive the uploader.
class AnalyticsUploader {
  public:
    struct Settings {
        std::string collectorUrl;
        std::size_t batchSize = 500;
        HttpRequestLimits limits{std::chrono::seconds(5), std::chrono::seconds(15), 64 * 1024};
        // After new events, wait this long for more before sending a batch.
        std::chrono::milliseconds gatherDelay{2000};
        std::chrono::milliseconds initialBackoff{1000};
        std::chrono::milliseconds maxBackoff{std::chrono::minutes(5)};
        // The longest wait a server's Retry-After is granted.
        std::chrono::milliseconds maxRetryAfter{std::chrono::hours(1)};
        // Empty: crash reports are not sent.
        std::string crashDirectory;
    };

    AnalyticsUploader(MainThreadQueue& mainThread, AnalyticsQueue& queue, Settings settings);
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // Starts the worker; later calls do nothing. Events queued by earlier runs go first.
    void start();
    // Wakes the worker after an event was appended to the queue.
    void eventsRecorded();
    // Aborts a request in flight and ends the worker. Final: the uploader does not restart.
    void stop();

    bool started() const { return started_; }
    // Events the collector accepted, and events it rejected as malformed, in this run.
    std::int64_t deliveredCount() const { return delivered_; }
    std::int64_t droppedCount() const { return dropped_; }

  private:
    // What the worker learnt from one request, applied on the main thread.
    struct Verdict {
        enum class Kind { Accepted, Malformed, Failed } kind = Kind::Failed;
        std::int64_t first = 0;
        std::int64_t last = 0;
        std::int64_t count = 0;
        std::optional<std::vector<std::int64_t>> rejected;  // Malformed: the named events
        int failures = 0;  // consecutive failures, this one included (Failed), or before it
        std::string reason;
        std::optional<std::chrono::seconds> retryAfter;  // Failed: the wait the server asked for
        std::optional<std::string> removalError;  // the queue could not remove what it settled
    };
    using Clock = std::chrono::steady_clock;
    using Due = std::optional<Clock::time_point>;

    void run();
    // Waits until one of the two is due (events recorded make the events due after the
    // gather delay); false when stopping.
    bool waitForWork(Due& events, const Due& crashes);
    // Sends the next batch; returns when to send again (nullopt: when events are recorded).
    std::optional<std::chrono::milliseconds> deliverBatch();
    Verdict upload(const std::vector<StoredAnalyticsEvent>& batch, int failures);
    // Removes from the queue the events the verdict settles (accepted or malformed).
    void removeSettled(Verdict& verdict);
    // The verdict's counts and log lines, on the main thread.
    void report(const Verdict& verdict);
    // Waits up to `duration`, or until stop; false when stopping.
    bool sleepFor(std::chrono::milliseconds duration);

    MainThreadQueue& mainThread_;
    AnalyticsQueue& queue_;
    const Settings settings_;
    const Backoff backoff_;
    HttpClient client_;
    std::unique_ptr<CrashReportUploader> crashReports_;
    // Worker thread only.
    int failures_ = 0;
    std::int64_t lastAccepted_ = 0;
    std::thread worker_;
    bool started_ = false;
    std::int64_t delivered_ = 0;
    std::int64_t dropped_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool recorded_ = true;  // the queue may hold events of earlier runs
    bool stopping_ = false;

    // Main-thread tasks hold a weak copy and do nothing once the uploader is gone.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace nm
