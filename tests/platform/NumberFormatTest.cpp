/*
 * Checks the text forms of numbers for labels, exact float output and clock-like digit groups.
 */
#include <gtest/gtest.h>

#include "platform/NumberFormat.h"

namespace nm {
namespace {

TEST(NumberFormat, LabelsRoundHalvesAwayFromZero) {
    EXPECT_EQ(numbers::fixed(2.75, 1), "2.8");
    // 1.25 is exact in binary and so a true tie; rounding halves to even would give 1.2.
    EXPECT_EQ(numbers::fixed(1.25, 1), "1.3");
    EXPECT_EQ(numbers::fixed(3, 1), "3.0");
    EXPECT_EQ(numbers::fixed(27.5, 0), "28");
    EXPECT_EQ(numbers::fixed(-0.04, 1), "0.0") << "no minus zero";
}

TEST(NumberFormat, ShortestReadsBackAsTheSameFloat) {
    EXPECT_EQ(numbers::shortest(0.1f), "0.1");
    EXPECT_EQ(numbers::shortest(10.0f), "10");
    EXPECT_EQ(numbers::shortest(25.0f), "25");
}

TEST(NumberFormat, ClockDigitsPutAColonAfterEveryTwo) {
    EXPECT_EQ(numbers::clockDigits(205.0), "00:02:05");
    // The number is rounded, padded to six digits and split from the right: 185 becomes 000185.
    EXPECT_EQ(numbers::clockDigits(185.0), "00:01:85") << "seconds, not minutes";
    EXPECT_EQ(numbers::clockDigits(59.6), "00:00:60");
    EXPECT_EQ(numbers::clockDigits(1234567.0), "123:45:67");
    EXPECT_EQ(numbers::clockDigits(-1.0), "-00:00:01");
}

}  // namespace
}  // namespace nm
