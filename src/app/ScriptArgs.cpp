/*
 * Turns the words after a command's name into checked values. Each accessor calls take for the
 * next token, converts it, and hands a token of the wrong shape to bad, which throws. A parser
 * therefore calls the accessors in the order of the written arguments, and finish then rejects
 * leftovers. The formatters at the end turn values back into text for messages.
 */
#include "app/ScriptArgs.h"

#include <charconv>
#include <cmath>

#include "app/MessageText.h"
#include "app/ScriptError.h"

namespace nm {
namespace {

// The whole text must be a finite number: from_chars stops at the first character it cannot use,
// so `3x` fails on ptr, and it accepts `inf` and `nan`, which isfinite turns away. It takes no
// leading plus sign or space.
bool parseNumber(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

}  // namespace

ScriptArgs::ScriptArgs(std::string command, std::vector<ScriptToken> tokens)
    : command_(std::move(command)), tokens_(std::move(tokens)) {}

const ScriptToken& ScriptArgs::take(std::string_view what) {
    if (empty()) throw ScriptError(command_ + " needs " + std::string(what));
    return tokens_[next_++];
}

void ScriptArgs::bad(std::string_view what, const ScriptToken& token,
                     std::string_view expected) const {
    // Quotes are kept in the message, so a quoted "5" given for a number is told apart from a bare
    // 5.
    const std::string shown =
        clipForMessage(token.quoted ? quoteScriptText(token.text) : token.text);
    throw ScriptError(command_ + ": " + std::string(what) + " must be " + std::string(expected) +
                      ", got " + shown);
}

std::string ScriptArgs::name(std::string_view what) {
    const ScriptToken& token = take(what);
    if (token.text.empty()) bad(what, token, "a name");
    return token.text;
}

std::string ScriptArgs::text(std::string_view what) {
    const ScriptToken& token = take(what);
    if (!token.quoted) bad(what, token, "a quoted text");
    return token.text;
}

double ScriptArgs::number(std::string_view what) {
    const ScriptToken& token = take(what);
    double value = 0.0;
    if (token.quoted || !parseNumber(token.text, value)) bad(what, token, "a number");
    return value;
}

long long ScriptArgs::integer(std::string_view what, long long min, long long max) {
    const ScriptToken& token = take(what);
    long long value = 0;
    // Unlike in number, `3.0` fails here, as parsing stops at the dot. A value too large for long
    // long fails through ec before the range is compared.
    const char* end = token.text.data() + token.text.size();
    auto [ptr, ec] = std::from_chars(token.text.data(), end, value);
    if (token.quoted || ec != std::errc() || ptr != end || value < min || value > max) {
        bad(what, token,
            "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return value;
}

ScriptValue ScriptArgs::value(std::string_view what) {
    const ScriptToken& token = take(what);
    if (token.quoted) return token.text;
    double value = 0.0;
    if (!parseNumber(token.text, value)) bad(what, token, "a number or a quoted text");
    return value;
}

std::string ScriptArgs::choice(std::string_view what,
                               std::initializer_list<std::string_view> options) {
    const ScriptToken& token = take(what);
    if (!token.quoted) {
        for (std::string_view option : options) {
            if (token.text == option) return token.text;
        }
    }
    std::string list;
    for (std::string_view option : options) {
        if (!list.empty()) list += " or ";
        list += option;
    }
    // bad throws, so no return is needed; for on and off the message says `must be on or off`.
    bad(what, token, list);
}

void ScriptArgs::finish() const {
    if (empty()) return;
    const ScriptToken& token = tokens_[next_];
    throw ScriptError(command_ + ": unexpected " +
                      clipForMessage(token.quoted ? quoteScriptText(token.text) : token.text));
}

namespace {

template <class Number>
std::string shortest(Number value) {
    // to_chars without a format gives the fewest digits that read back to the same value of that
    // type. Hence the float overload: 0.1f prints as 0.1, but widened to double it would print
    // 0.10000000149011612.
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::to_string(value);
}

}  // namespace

std::string formatScriptNumber(double value) {
    return shortest(value);
}

std::string formatScriptNumber(float value) {
    return shortest(value);
}

std::string quoteScriptText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace nm
