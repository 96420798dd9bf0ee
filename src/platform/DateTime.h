#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nm {

// A span of time in 100 ns ticks. Its hour, minute and second components are those of a clock
// face: the whole days are dropped and a negative span has negative components.
struct TimeSpan {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t ticks = 0;

    static constexpr TimeSpan fromHours(int64_t h) { return {h * TicksPerHour}; }
    static constexpr TimeSpan fromSeconds(double s) {
        return {static_cast<int64_t>(s * TicksPerSecond)};
    }
    static constexpr TimeSpan of(int64_t h, int64_t m, int64_t s) {
        return {h * TicksPerHour + m * TicksPerMinute + s * TicksPerSecond};
    }

    int days() const { return static_cast<int>(ticks / TicksPerDay); }
    int hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    int minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    int seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    double totalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double totalDays() const { return static_cast<double>(ticks) / TicksPerDay; }

    friend auto operator<=>(TimeSpan, TimeSpan) = default;
};

// A local date and time as 100 ns ticks since 0001-01-01 00:00:00 (the proleptic Gregorian
// calendar), the form the profile stores it in.
struct DateTime {
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    int64_t ticks = 0;

    static constexpr DateTime MinValue() { return {0}; }
    static bool validTicks(int64_t ticks) { return ticks >= 0 && ticks <= MaxTicks; }
    // Nothing for a date or time that does not exist.
    static std::optional<DateTime> fromCivil(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0);

    struct Civil {
        int year, month, day, hour, minute, second;
    };
    Civil civil() const;

    // "2026-12-25T10:00:00", to whole seconds.
    std::string toIso() const;
    // The ISO form above; also with a space for the 'T' and with fractions of a second.
    static std::optional<DateTime> parseIso(std::string_view text);
    // The default text forms of the common device cultures: "12/25/2026 10:00:00 AM" (US
    // English) and "12/25/2026 10:00:00" (the invariant culture).
    static std::optional<DateTime> parseCultureDefault(std::string_view text);

    // Saturates at the ends of the calendar instead of leaving it.
    DateTime operator+(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return {ticks - other.ticks}; }

    friend auto operator<=>(DateTime, DateTime) = default;
};

}  // namespace nm
