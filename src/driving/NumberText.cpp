/*
 * Formats numbers in small stack buffers and returns them as strings.
 */
#include "driving/NumberText.h"

#include <charconv>
#include <cstdio>

namespace nm::NumberText {

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string shortest(float value) {
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the start and end pointers.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return {text, end};
}

}  // namespace nm::NumberText
