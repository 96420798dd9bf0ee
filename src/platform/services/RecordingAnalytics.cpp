/*
 * Records analytics events in memory. The three entry points build an AnalyticsEvent from their
 * arguments and pass it to record, which logs and drops an event that reports a problem.
 */
#include "platform/services/RecordingAnalytics.h"

#include "platform/Debug.h"

namespace nm {

void RecordingAnalytics::newProgressionEvent(ProgressionStatus status,
                                             std::string_view progression01,
                                             std::string_view progression02) {
    record(AnalyticsEvent::progression(status, progression01, progression02));
}

void RecordingAnalytics::newDesignEvent(std::string_view eventName) {
    record(AnalyticsEvent::design(eventName));
}

void RecordingAnalytics::logEvent(std::string_view name,
                                  std::vector<AnalyticsParameter> parameters) {
    record(AnalyticsEvent::named(name, std::move(parameters)));
}

void RecordingAnalytics::record(AnalyticsEvent event) {
    if (auto problem = event.problem()) {
        Debug::warning(*problem);
        return;
    }
    events_.push_back(std::move(event));
    // The event is stored first, so a listener that reads events() finds it there; the reference
    // it gets points into that vector.
    if (listener_) listener_(events_.back());
}

}  // namespace nm
