#pragma once

#include <string_view>
#include <vector>

#include "platform/services/AnalyticsEvent.h"

namespace nm {

// The analytics service that takes named events with string and double parameters (the ad
// revenue event). Main thread only.
class Analytics {
  public:
    virtual ~Analytics() = default;

    // Parameters keep the caller's order.
    virtual void logEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) = 0;
};

}  // namespace nm
