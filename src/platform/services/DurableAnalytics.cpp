/*
 * Turns the calls of both analytics interfaces into AnalyticsEvent values and passes them through
 * one function, record. That function drops invalid events with a warning, appends the others to
 * the queue and then tells the uploader, if there is one. Recording does not depend on initialize,
 * which only starts the uploader, once.
 */
#include "platform/services/DurableAnalytics.h"

#include "platform/Debug.h"
#include "platform/services/AnalyticsQueue.h"
#include "platform/services/AnalyticsUploader.h"

namespace nm {

DurableAnalytics::DurableAnalytics(AnalyticsQueue& queue, AnalyticsUploader* uploader)
    : queue_(queue), uploader_(uploader) {
    if (!queue_.isOpen()) {
        Debug::error("Analytics queue unavailable, events are not recorded: " +
                     queue_.openMessage());
    } else if (!queue_.openMessage().empty()) {
        Debug::warning(queue_.openMessage());
    }
}

void DurableAnalytics::initialize() {
    if (initialized_) return;
    initialized_ = true;
    if (uploader_) uploader_->start();
}

void DurableAnalytics::newProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                           std::string_view progression02) {
    record(AnalyticsEvent::progression(status, progression01, progression02));
}

void DurableAnalytics::newDesignEvent(std::string_view eventName) {
    record(AnalyticsEvent::design(eventName));
}

void DurableAnalytics::logEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    record(AnalyticsEvent::named(name, std::move(parameters)));
}

void DurableAnalytics::record(const AnalyticsEvent& event) {
    if (auto problem = event.problem()) {
        Debug::warning(*problem);
        return;
    }
    if (!queue_.isOpen()) return;  // said once, when the queue failed to open
    const AnalyticsQueue::AppendResult result = queue_.append(event);
    if (!result.stored) {
        Debug::error("Analytics event " + event.name + " not recorded: " + result.error);
        return;
    }
    if (result.dropped > 0) {
        // A step over a multiple of 1000 shows as a changed quotient: going from 999 to 1001
        // compares 0 with 1 and logs, 1001 to 1002 compares 1 with 1 and stays quiet. A single
        // large drop still gives one line.
        const std::int64_t before = dropped_;
        dropped_ += result.dropped;
        // The first drop of the run, then one line per thousand.
        if (before == 0 || before / 1000 != dropped_ / 1000) {
            Debug::warning("Analytics queue is full: dropped the oldest events (" +
                           std::to_string(dropped_) + " so far)");
        }
    }
    // Reached only for a stored event, so the uploader is not told about one that the queue
    // refused.
    if (uploader_) uploader_->eventsRecorded();
}

}  // namespace nm
