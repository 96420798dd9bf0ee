#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/services/HttpClient.h"

namespace nm {

// The wait a server asks for with Retry-After: delay-seconds ("120") or an HTTP-date, in its
// preferred form ("Fri, 26 Dec 2026 01:00:00 GMT") or the two obsolete ones a recipient must
// still read ("Friday, 26-Dec-26 01:00:00 GMT", "Fri Dec 26 01:00:00 2026"). A date already past
// asks for no wait.
class RetryAfter {
  public:
    // Longer waits are read as this much; callers cap far below it.
    static constexpr std::chrono::seconds kLongest{std::chrono::hours(24 * 365)};

    // nullopt when the value is empty or garbled.
    static std::optional<std::chrono::seconds> parse(std::string_view value,
                                                     std::chrono::system_clock::time_point now);
    // The wait a response asks for: only 429 and 503 answers carry one that binds.
    static std::optional<std::chrono::seconds> of(const HttpResponse& response,
                                                  std::chrono::system_clock::time_point now);
};

}  // namespace nm
