#pragma once

#include <cstdint>

#include "platform/services/Analytics.h"
#include "platform/services/ProgressionAnalytics.h"

namespace nm {

class AnalyticsQueue;
class AnalyticsUploader;

// Both analytics services of the app over one durable queue: each event is checked against
// the rules of AnalyticsEvent and on disk before the call returns, whether or not the service
// is initialised or online. `initialize` starts the uploader when there is one. The queue and
// the uploader must outlive this object. Main thread only.
class DurableAnalytics final : public ProgressionAnalytics, public Analytics {
  public:
    // `uploader` is null when no collector is configured: events then stay queued.
    DurableAnalytics(AnalyticsQueue& queue, AnalyticsUploader* uploader);

    void initialize() override;
    void newProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02) override;
    void newDesignEvent(std::string_view eventName) override;
    void logEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;

    bool initialized() const { return initialized_; }
    // Oldest events dropped because the queue was full, in this run.
    std::int64_t droppedCount() const { return dropped_; }

  private:
    void record(const AnalyticsEvent& event);

    AnalyticsQueue& queue_;
    AnalyticsUploader* uploader_;
    bool initialized_ = false;
    std::int64_t dropped_ = 0;
};

}  // namespace nm
