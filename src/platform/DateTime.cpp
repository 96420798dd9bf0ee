/*
 * Converts between calendar dates, text and a count of ticks since 0001-01-01. Both parsers walk
 * the text with a shared position through `number` and `literal`, then hand the parts to
 * `fromCivil`, which alone decides whether they form a real date. `civil` undoes that conversion,
 * and `toIso` prints its result. No time zone is read, kept or written.
 */
#include "platform/DateTime.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace nm {
namespace {

// Days from 0001-01-01 to the given civil date (Howard Hinnant's algorithm, shifted).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: April gives (153 * 1 + 2) / 5 = 31. For 0001-01-01 the month counts as
    // 10, which gives 306, and the subtraction below brings that to day 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    constexpr int64_t kDaysBefore0001 = 306;  // 0000-03-01 to 0001-01-01
    return era * 146097 + static_cast<int64_t>(doe) - kDaysBefore0001;
}

bool leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; `fromCivil` tests it before calling.
int daysInMonth(int y, int m) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : kDays[static_cast<size_t>(m - 1)];
}

// Reads digits at `pos`: exactly `width` of them, or 1 to `width` when `width` is negative.
bool number(std::string_view text, size_t& pos, int width, int& out) {
    const size_t most = static_cast<size_t>(width < 0 ? -width : width);
    size_t end = pos;
    while (end < text.size() && end - pos < most && text[end] >= '0' && text[end] <= '9') ++end;
    // `pos` moves only on success. With width -2 both "7" and "07" are read; with width 2 a lone
    // "7" is refused.
    if (end == pos || (width > 0 && end - pos != most)) return false;
    std::from_chars(text.data() + pos, text.data() + end, out);
    pos = end;
    return true;
}

// Leaves `pos` alone on a mismatch, so a caller can try another character at the same place, as
// `parseIso` does with 'T' and the space.
bool literal(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::fromCivil(int year, int month, int day, int hour, int minute,
                                            int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        return std::nullopt;
    }
    const int64_t days =
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return DateTime{days * TimeSpan::TicksPerDay + TimeSpan::of(hour, minute, second).ticks};
}

DateTime::Civil DateTime::civil() const {
    // Inverse of daysFromCivil.
    const int64_t z = ticks / TimeSpan::TicksPerDay + 306;
    const int64_t era = z / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. Day 1460 of an era is the 29 February that
    // ends year 3: 1460 / 365 would give 4, but (1460 - 1) / 365 gives 3.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months counted from March, 0 to 11; 10 and 11 are January and February, and for them the
    // year below goes up by one.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
    const TimeSpan inDay{ticks % TimeSpan::TicksPerDay};
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d),
            inDay.hours(),       inDay.minutes(),     inDay.seconds()};
}

// Writes whole seconds; any fraction in `ticks` is dropped, so parsing the text again may give a
// slightly earlier time.
std::string DateTime::toIso() const {
    const Civil c = civil();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
    return buffer;
}

std::optional<DateTime> DateTime::parseIso(std::string_view text) {
    size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!number(text, pos, 4, y) || !literal(text, pos, '-') || !number(text, pos, 2, mo) ||
        !literal(text, pos, '-') || !number(text, pos, 2, d)) {
        return std::nullopt;
    }
    if (!literal(text, pos, 'T') && !literal(text, pos, ' ')) return std::nullopt;
    if (!number(text, pos, 2, h) || !literal(text, pos, ':') || !number(text, pos, 2, mi) ||
        !literal(text, pos, ':') || !number(text, pos, 2, s)) {
        return std::nullopt;
    }
    int64_t fraction = 0;
    if (literal(text, pos, '.')) {
        int64_t scale = TimeSpan::TicksPerSecond;
        const size_t start = pos;
        for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
            // Each digit weighs a tenth of the one before: ".25" adds 2 tenths and 5 hundredths of
            // a second. Once `scale` reaches 0 further digits are accepted but add nothing, so the
            // fraction is cut and not rounded.
            scale /= 10;
            fraction += (text[pos] - '0') * scale;
        }
        if (pos == start) return std::nullopt;
    }
    // Nothing may follow, not even a "Z" or an offset.
    if (pos != text.size()) return std::nullopt;
    auto result = fromCivil(y, mo, d, h, mi, s);
    if (result) result->ticks += fraction;
    return result;
}

// Month first, then day, as in "3/9/2021 4:05:06 PM". Month, day and hour may have one digit; the
// year needs four, minutes and seconds two.
std::optional<DateTime> DateTime::parseCultureDefault(std::string_view text) {
    size_t pos = 0;
    int mo = 0, d = 0, y = 0, h = 0, mi = 0, s = 0;
    if (!number(text, pos, -2, mo) || !literal(text, pos, '/') || !number(text, pos, -2, d) ||
        !literal(text, pos, '/') || !number(text, pos, 4, y) || !literal(text, pos, ' ') ||
        !number(text, pos, -2, h) || !literal(text, pos, ':') || !number(text, pos, 2, mi) ||
        !literal(text, pos, ':') || !number(text, pos, 2, s)) {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(pos);
    if (rest == " AM" || rest == " PM") {
        if (h < 1 || h > 12) return std::nullopt;
        // 12 wraps to 0 before the half day is added: 12 AM is 0, 12 PM is 12 and 1 PM is 13.
        // Without a suffix the hour is taken on the 24-hour clock.
        h = h % 12 + (rest == " PM" ? 12 : 0);
    } else if (!rest.empty()) {
        return std::nullopt;
    }
    return fromCivil(y, mo, d, h, mi, s);
}

// Stops at the ends of the range instead of running past them: 5 ticks less 8 gives 0. The upper
// limit is tested by subtraction, so the sum is not formed when it would be too large.
DateTime DateTime::operator+(TimeSpan span) const {
    if (span.ticks > 0 && ticks > MaxTicks - span.ticks) return {MaxTicks};
    if (span.ticks < 0 && ticks < -span.ticks) return {0};
    return {ticks + span.ticks};
}

}  // namespace nm
