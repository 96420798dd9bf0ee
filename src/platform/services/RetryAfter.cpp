/*
 * Works out from an HTTP response how long to wait before asking again. of picks the responses
 * that count; parse reads the value first as a plain number of seconds, then as a date in one of
 * three layouts, which toTime turns into a point in time to compare with now. DateReader matches a
 * date through chained calls that share one lasting failure flag, so the steps need no checks
 * between them. Text that fits neither form gives nullopt, and a date already past gives zero.
 */
#include "platform/services/RetryAfter.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace nm {
namespace {

using std::chrono::seconds;

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 7> kLongDays = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Reads the date's parts from left to right; any mismatch leaves it failed.
class DateReader {
  public:
    explicit DateReader(std::string_view text) : text_(text) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return text_.empty(); }

    DateReader& literal(std::string_view expected) {
        if (ok_ && text_.starts_with(expected)) {
            text_.remove_prefix(expected.size());
        } else {
            ok_ = false;
        }
        return *this;
    }
    // Exactly `digits` digits; a leading blank may stand for a zero (asctime's day).
    DateReader& number(int digits, int& out, bool blankPadded = false) {
        // With digits at 2, " 6" drops the blank and reads one digit, while "16" is read in full.
        if (ok_ && blankPadded && text_.starts_with(' ')) {
            text_.remove_prefix(1);
            --digits;
        }
        if (!ok_ || text_.size() < static_cast<std::size_t>(digits)) {
            ok_ = false;
            return *this;
        }
        const auto [end, error] = std::from_chars(text_.data(), text_.data() + digits, out);
        // from_chars stops at the first character that is no digit, so end is checked as well. It
        // also accepts a minus sign for an int, which would let "-5" pass as two digits.
        if (error != std::errc() || end != text_.data() + digits || text_[0] == '-' ||
            text_[0] == '+') {
            ok_ = false;
        }
        text_.remove_prefix(static_cast<std::size_t>(digits));
        return *this;
    }
    // Consumes the first entry the text begins with. Without index the match is required but its
    // position is not reported.
    template <std::size_t N>
    DateReader& name(const std::array<std::string_view, N>& names, int* index = nullptr) {
        for (std::size_t i = 0; ok_ && i < N; ++i) {
            if (text_.starts_with(names[i])) {
                text_.remove_prefix(names[i].size());
                if (index) *index = static_cast<int>(i);
                return *this;
            }
        }
        ok_ = false;
        return *this;
    }
    DateReader& time(int& hour, int& minute, int& second) {
        return number(2, hour).literal(":").number(2, minute).literal(":").number(2, second);
    }

  private:
    std::string_view text_;
    bool ok_ = true;
};

struct Date {
    int year = 0;
    int month = 0;  // 0-11
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Each layout starts again from the full text with its own reader. d is shared between them, which
// works because a reader that succeeds has set all six fields and so overwritten what a failed one
// left.
std::optional<Date> readDate(std::string_view text) {
    Date d;
    // Sun, 06 Nov 1994 08:49:37 GMT
    DateReader fixed(text);
    // The weekday is not compared with the date. For "Sunday, 06-Nov-94" the name "Sun" matches,
    // then the expected ", " does not, and the next layout gets its turn.
    fixed.name(kDays).literal(", ").number(2, d.day).literal(" ").name(kMonths, &d.month);
    fixed.literal(" ").number(4, d.year).literal(" ").time(d.hour, d.minute, d.second);
    if (fixed.literal(" GMT").ok() && fixed.atEnd()) return d;
    // Sunday, 06-Nov-94 08:49:37 GMT; a two-digit year is taken within this century or the last.
    DateReader rfc850(text);
    rfc850.name(kLongDays).literal(", ").number(2, d.day).literal("-").name(kMonths, &d.month);
    rfc850.literal("-").number(2, d.year).literal(" ").time(d.hour, d.minute, d.second);
    if (rfc850.literal(" GMT").ok() && rfc850.atEnd()) {
        // 94 becomes 1994 and 37 becomes 2037; at the edge, 69 gives 2069 and 70 gives 1970.
        d.year += d.year < 70 ? 2000 : 1900;
        return d;
    }
    // Sun Nov  6 08:49:37 1994
    DateReader asctime(text);
    asctime.name(kDays).literal(" ").name(kMonths, &d.month).literal(" ").number(2, d.day, true);
    asctime.literal(" ").time(d.hour, d.minute, d.second).literal(" ").number(4, d.year);
    if (asctime.ok() && asctime.atEnd()) return d;
    return std::nullopt;
}

std::optional<std::chrono::system_clock::time_point> toTime(const Date& d) {
    using namespace std::chrono;
    // chrono counts months from 1, d.month from 0. ok() refuses day 0 and days the month lacks,
    // such as 31 April. The reader yields no negative numbers, so the time of day needs upper
    // bounds only.
    const year_month_day date{year(d.year), month(static_cast<unsigned>(d.month + 1)),
                              day(static_cast<unsigned>(d.day))};
    // 60 seconds: a leap second.
    if (!date.ok() || d.hour > 23 || d.minute > 59 || d.second > 60) return std::nullopt;
    // Plain addition turns 23:59:60 into 00:00:00 of the next day. sys_days counts in UTC, so the
    // layout that names no zone is taken as UTC too.
    return sys_days(date) + hours(d.hour) + minutes(d.minute) + seconds(d.second);
}

std::optional<seconds> delaySeconds(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Only digits pass, so "-5" and "1.5" are no delay; they fit no date layout either, and parse
    // gives nullopt for them.
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // When the number overflows, from_chars leaves value at 0, so comparing with the limit alone
    // would miss it. Both cases end at kLongest.
    if (error == std::errc::result_out_of_range || value > RetryAfter::kLongest.count()) {
        return RetryAfter::kLongest;
    }
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return seconds(value);
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<seconds> RetryAfter::parse(std::string_view value,
                                         std::chrono::system_clock::time_point now) {
    value = trimmed(value);
    if (auto delay = delaySeconds(value)) return delay;
    const std::optional<Date> date = readDate(value);
    if (!date) return std::nullopt;
    const auto when = toTime(*date);
    if (!when) return std::nullopt;
    if (*when <= now) return seconds(0);
    // Whole seconds, rounded up: never earlier than the server said.
    const auto wait = std::chrono::ceil<seconds>(*when - now);
    return std::min(wait, kLongest);
}

std::optional<seconds> RetryAfter::of(const HttpResponse& response,
                                      std::chrono::system_clock::time_point now) {
    // Other statuses give nullopt whatever their retryAfter holds.
    if (!response.transferred() || (response.status != 429 && response.status != 503)) {
        return std::nullopt;
    }
    return parse(response.retryAfter, now);
}

}  // namespace nm
