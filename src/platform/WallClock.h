#pragma once

#include <optional>

#include "platform/DateTime.h"

namespace nm {

class ClockSource;

// The device's local date and time, the one source of it for the game. It follows the system
// clock until it is set (by a test or a simulator script); from then on it runs on from the set
// moment with the engine's clock, so advancing a manual clock by a day moves it a day.
class WallClock {
  public:
    explicit WallClock(const ClockSource& clock) : clock_(clock) {}

    DateTime now() const;
    void set(DateTime moment);
    // Back to the system clock.
    void followSystem() { setAt_.reset(); }

  private:
    struct Setting {
        DateTime moment;
        double clockSeconds;
    };
    const ClockSource& clock_;
    std::optional<Setting> setAt_;
};

}  // namespace nm
