#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace nm {

// How long a client waits before its next try after consecutive failures: a capped exponential
// back-off, half of it random so that clients that failed together do not retry together; or,
// when the server said (Retry-After), that long, no shorter than the first back-off and no
// longer than `maxAsked`.
class Backoff {
  public:
    struct Settings {
        std::chrono::milliseconds initial{1000};
        std::chrono::milliseconds max{std::chrono::minutes(5)};
        std::chrono::milliseconds maxAsked{std::chrono::hours(1)};
    };

    explicit Backoff(Settings settings) : settings_(settings) {}

    // `failures` counts this one: 1 after the first.
    std::chrono::milliseconds next(int failures, std::optional<std::chrono::seconds> asked) const;
    // A server asking for longer than this is not waited for in full.
    bool caps(std::chrono::seconds asked) const { return asked > settings_.maxAsked; }
    // "asked to wait 86400 s; waiting 3600 s", for the log line of a capped wait.
    std::string capNote(std::chrono::seconds asked) const;

  private:
    Settings settings_;
};

}  // namespace nm
