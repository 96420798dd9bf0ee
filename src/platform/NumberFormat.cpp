/*
 * Turns numbers into label text, independent of one another and without shared state.
 */
#include "platform/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace nm::numbers {

std::string fixed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // printf rounds halves to even on the binary value; labels round them away from zero.
    const double rounded = std::round(value * scale) / scale;
    char text[64];
    // Replaces negative zero, so -0.04 with one decimal shows "0.0" and not "-0.0".
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded == 0.0 ? 0.0 : rounded);
    return text;
}

std::string shortest(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the end comes from its result.
    return std::string(text, result.ptr);
}

std::string clockDigits(double seconds) {
    const long long whole = std::llround(seconds);
    char digits[32];
    std::snprintf(digits, sizeof digits, "%06lld", whole < 0 ? -whole : whole);
    std::string body(digits);
    std::string out = whole < 0 ? "-" : "";
    // Groups digits and does not convert to minutes. At least six digits are present; longer
    // numbers widen the first group: 1234567 gives "123:45:67".
    const size_t head = body.size() - 4;
    out += body.substr(0, head) + ":" + body.substr(head, 2) + ":" + body.substr(head + 2);
    return out;
}

}  // namespace nm::numbers
