/*
 * Checks how a Retry-After value becomes a wait, against a fixed current time so that dates give
 * exact results. One test runs a table of texts through parse(), the other checks that of() lets
 * the response's status decide whether the value counts.
 */
#include <gtest/gtest.h>

#include "platform/services/RetryAfter.h"

namespace nm {
namespace {

using namespace std::chrono;

// 2026-12-26 01:00:00 UTC, a Saturday.
const system_clock::time_point kNow = sys_days(year(2026) / December / 26) + hours(1);

TEST(RetryAfter, ReadsSecondsAndEveryDateForm) {
    struct Case {
        const char* value;
        std::optional<seconds> wait;
    };
    // A date gives its distance from kNow: 01:01:00 less 01:00:00 is 60 s, and 3 January is 8 days
    // on. A past date gives zero, which differs from no wait at all, and a number too big to hold
    // is cut to kLongest.
    const Case cases[] = {
        {"120", seconds(120)},
        {" 7\t", seconds(7)},
        {"0", seconds(0)},
        {"Sat, 26 Dec 2026 01:00:10 GMT", seconds(10)},
        {"Saturday, 26-Dec-26 01:01:00 GMT", seconds(60)},
        {"Sat Dec 26 02:00:00 2026", seconds(3600)},
        {"Sun Jan  3 01:00:00 2027", hours(24 * 8)},
        {"Fri, 25 Dec 2026 23:59:59 GMT", seconds(0)},  // already past
        {"99999999999999999999999", RetryAfter::kLongest},
        {"", std::nullopt},
        {"soon", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"Sat, 32 Dec 2026 01:00:00 GMT", std::nullopt},
        {"Sat, 26 Dec 2026 25:00:00 GMT", std::nullopt},
        {"Sat, 26 Dec 2026 01:00:00 CET", std::nullopt},
        {"Sat, 26 Dec 2026 01:00:00 GMT trailing", std::nullopt},
        {"Sat, 6 Dec 2026 01:00:00 GMT", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RetryAfter::parse(c.value, kNow), c.wait) << c.value;
}

// The value stays "3" throughout, so a differing result can only come from the status.
TEST(RetryAfter, OnlyTooManyRequestsAndUnavailableAskForAWait) {
    HttpResponse response;
    response.retryAfter = "3";
    for (const long status : {429L, 503L}) {
        response.status = status;
        EXPECT_EQ(RetryAfter::of(response, kNow), seconds(3)) << status;
    }
    for (const long status : {200L, 301L, 500L}) {
        response.status = status;
        EXPECT_EQ(RetryAfter::of(response, kNow), std::nullopt) << status;
    }
}

}  // namespace
}  // namespace nm
