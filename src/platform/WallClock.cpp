/*
 * Yields local time in ticks: the system clock plus the zone's offset or, once set, the stored
 * moment plus the engine seconds elapsed since.
 */
#include "platform/WallClock.h"

#include <chrono>
#include <ctime>

#include "platform/Clock.h"

namespace nm {
namespace {

// Ticks from 0001-01-01 to the Unix epoch.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

DateTime systemLocalNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    // A tick is 100 ns, so one second adds 10,000,000. The offset is the one in force at this
    // moment, daylight saving included.
    return {kUnixEpochTicks + sinceEpoch / 100 + local.tm_gmtoff * TimeSpan::TicksPerSecond};
}

}  // namespace

DateTime WallClock::now() const {
    if (!setAt_) return systemLocalNow();
    return setAt_->moment + TimeSpan::fromSeconds(clock_.seconds() - setAt_->clockSeconds);
}

void WallClock::set(DateTime moment) {
    setAt_ = Setting{moment, clock_.seconds()};
}

}  // namespace nm
