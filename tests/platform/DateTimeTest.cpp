/*
 * Checks calendar times counted in 100 ns ticks, their parsing from two text forms, time spans,
 * and a wall clock that runs on from a set moment.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/WallClock.h"

namespace nm {
namespace {

TEST(DateTimeTest, TicksCountFromTheYearOne) {
    // Dates come back as optionals, empty when a field is out of range, so the dereference relies
    // on a valid date.
    EXPECT_EQ(DateTime::fromCivil(1, 1, 1)->ticks, 0);
    // The Unix epoch and a leap day, as every 100 ns tick clock of the year 1 counts them.
    EXPECT_EQ(DateTime::fromCivil(1970, 1, 1)->ticks, 621'355'968'000'000'000);
    EXPECT_EQ(DateTime::fromCivil(2024, 2, 29, 13, 5, 9)->toIso(), "2024-02-29T13:05:09");
    // The last tick lies just under a second past 23:59:59; the text drops that fraction instead
    // of rounding into the year 10000.
    EXPECT_EQ(DateTime{DateTime::MaxTicks}.toIso(), "9999-12-31T23:59:59");
    EXPECT_FALSE(DateTime::fromCivil(2023, 2, 29));
    EXPECT_FALSE(DateTime::fromCivil(2023, 1, 1, 24));
}

TEST(DateTimeTest, ParsesIsoAndTheCultureDefaultForms) {
    const DateTime ten = *DateTime::fromCivil(2026, 12, 25, 10, 0, 0);
    const DateTime evening = *DateTime::fromCivil(2026, 3, 5, 22, 7, 1);
    struct Case {
        const char* text;
        std::optional<DateTime> iso;
        std::optional<DateTime> culture;
    };
    // Each text goes through both parsers, so a form that one accepts must be refused by the
    // other. Half a second adds 5,000,000 ticks, 12:00:00 AM means midnight, month 13 is refused,
    // and so is a time without seconds.
    const Case cases[] = {
        {"2026-12-25T10:00:00", ten, std::nullopt},
        {"2026-12-25 10:00:00", ten, std::nullopt},
        {"2026-12-25T10:00:00.5", DateTime{ten.ticks + 5'000'000}, std::nullopt},
        {"12/25/2026 10:00:00 AM", std::nullopt, ten},
        {"3/5/2026 10:07:01 PM", std::nullopt, evening},
        {"03/05/2026 22:07:01", std::nullopt, evening},
        {"12/25/2026 12:00:00 AM", std::nullopt, DateTime::fromCivil(2026, 12, 25)},
        {"25.12.2026 10:00:00", std::nullopt, std::nullopt},
        {"13/25/2026 10:00:00", std::nullopt, std::nullopt},
        {"2026-12-25T10:00", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::parseIso(c.text), c.iso) << c.text;
        EXPECT_EQ(DateTime::parseCultureDefault(c.text), c.culture) << c.text;
    }
}

TEST(DateTimeTest, SpanComponentsDropTheDays) {
    // 49 hours are 2 days and 1 hour, so hours() gives 1 and not 49.
    const TimeSpan span = TimeSpan::of(49, 2, 3);
    EXPECT_EQ(span.days(), 2);
    EXPECT_EQ(span.hours(), 1);
    EXPECT_EQ(span.minutes(), 2);
    EXPECT_EQ(span.seconds(), 3);
    // Adding past the largest tick count stays at the maximum instead of overflowing.
    EXPECT_EQ(DateTime{DateTime::MaxTicks} + TimeSpan::fromHours(1), DateTime{DateTime::MaxTicks});
}

TEST(WallClockTest, ASetClockRunsOnWithTheEngineClock) {
    ManualClock clock;
    WallClock wall(clock);
    const DateTime start = *DateTime::fromCivil(2026, 12, 25, 10, 0, 0);
    wall.set(start);
    // 86,400 seconds are one day, so the date moves on while the time of day stays.
    clock.advance(86'400.0);
    EXPECT_EQ(wall.now(), *DateTime::fromCivil(2026, 12, 26, 10, 0, 0));
    wall.set(start);  // a device clock moved backwards
    EXPECT_EQ(wall.now(), start);
}

}  // namespace
}  // namespace nm
