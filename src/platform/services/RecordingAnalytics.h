#pragma once

#include <functional>
#include <vector>

#include "platform/services/Analytics.h"
#include "platform/services/ProgressionAnalytics.h"

namespace nm {

// Both analytics services for tests and the simulator: keeps every event in memory and hands
// it to a listener (the simulator's trace). Events that break the rules of AnalyticsEvent are
// logged and not kept, as the durable service does.
class RecordingAnalytics final : public ProgressionAnalytics, public Analytics {
  public:
    using Listener = std::function<void(const AnalyticsEvent&)>;

    void initialize() override { ++initializeCalls_; }
    void newProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02) override;
    void newDesignEvent(std::string_view eventName) override;
    void logEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    int initializeCalls() const { return initializeCalls_; }
    void clear() { events_.clear(); }
    void setListener(Listener listener) { listener_ = std::move(listener); }

  private:
    void record(AnalyticsEvent event);

    std::vector<AnalyticsEvent> events_;
    int initializeCalls_ = 0;
    Listener listener_;
};

}  // namespace nm
