#pragma once

#include <string_view>

#include "platform/services/AnalyticsEvent.h"

namespace nm {

// The progression-analytics service the game's analytics catalogue reports to. Events may be
// sent before `initialize` and while offline; queuing and delivery are the service's concern.
// Main thread only.
class ProgressionAnalytics {
  public:
    virtual ~ProgressionAnalytics() = default;

    // Starts delivery. Calling it again does nothing.
    virtual void initialize() = 0;
    virtual void newProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                     std::string_view progression02) = 0;
    virtual void newDesignEvent(std::string_view eventName) = 0;
};

}  // namespace nm
