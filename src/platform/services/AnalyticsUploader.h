#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/MainThreadQueue.h"
#include "platform/services/HttpClient.h"

namespace nm {

class AnalyticsQueue;

// Delivers the analytics queue to a collector from a worker thread, oldest events first.
//
// Protocol: POST {"events":[event, ...]} with at most `batchSize` events, each carrying its
// unique "id" so that the collector can drop one it has seen before (an event accepted just
// before a crash is sent again on the next run).
// - 2xx: every event of the batch is accepted and removed from the queue.
// - 400 or 422: the batch is refused as malformed. A body {"rejected":["id", ...]} names the
//   malformed events: they are dropped and the rest is sent again at once (a list naming none
//   of the batch is treated as a server error). Without such a list the whole batch is
//   dropped. A warning counts the dropped events.
// - Anything else (5xx, 408, 429, other statuses, timeouts, no connection): nothing is
//   removed; the batch is sent again after a capped exponential back-off with jitter.
//
// The main thread only calls start, eventsRecorded and stop, none of which waits on the
// network; stop returns within a second even with a request in flight. Log lines are posted
// to the main thread, which must outlive the uploader.
class AnalyticsUploader {
  public:
    struct Settings {
        std::string collectorUrl;
        std::string queuePath;
        std::size_t batchSize = 500;
        HttpRequestLimits limits{std::chrono::seconds(5), std::chrono::seconds(15), 64 * 1024};
        // After new events, wait this long for more before sending a batch.
        std::chrono::milliseconds gatherDelay{2000};
        std::chrono::milliseconds initialBackoff{1000};
        std::chrono::milliseconds maxBackoff{std::chrono::minutes(5)};
    };

    AnalyticsUploader(MainThreadQueue& mainThread, Settings settings);
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // Starts the worker; later calls do nothing. Events queued by earlier runs go first.
    void start();
    // Wakes the worker after an event was appended to the queue.
    void eventsRecorded();
    // Aborts a request in flight and ends the worker. Final: the uploader does not restart.
    void stop();

    bool started() const { return worker_.joinable() || stopped_; }
    std::int64_t deliveredCount() const { return delivered_.load(); }
    std::int64_t droppedCount() const { return dropped_.load(); }

  private:
    void run();
    bool send(AnalyticsQueue& queue);
    // Waits up to `duration`, or until stop; false when stopping.
    bool sleepFor(std::chrono::milliseconds duration);
    std::chrono::milliseconds backoff(int failures);
    void post(bool warning, std::string line);

    MainThreadQueue& mainThread_;
    const Settings settings_;
    HttpClient client_;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool recorded_ = true;  // the queue may hold events of earlier runs
    bool stopping_ = false;
    bool stopped_ = false;
    int failures_ = 0;
    std::atomic<std::int64_t> delivered_{0};
    std::atomic<std::int64_t> dropped_{0};
};

}  // namespace nm
