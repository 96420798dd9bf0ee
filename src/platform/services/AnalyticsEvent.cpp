/*
 * Builds analytics events, checks them against the recording rules and turns them into JSON text.
 * The factories only fill in fields, so problem() has to come back empty before an event is
 * serialised: the writers copy string bytes without testing their UTF-8 and print numbers without
 * testing that they are finite. problem() uses the JSON library to quote names in its messages,
 * while appendJson() builds its object straight into the caller's string and toJson() wraps it.
 */
#include "platform/services/AnalyticsEvent.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace nm {
namespace {

using nlohmann::json;

// Plain ranges do not depend on the locale, and a negative char, as a byte of UTF-8 may be, simply
// fails them; std::isalpha would be undefined for it.
bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isNameChar(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length of the sequence. A stray continuation
        // byte (10xxxxxx) or a lead of 0xf8 and above gives 0 and is refused.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xe  ? 3
                           : (lead >> 3) == 0x1e ? 4
                                                 : 0;
        // Also refuses a sequence cut off by the end of the text, before the inner loop reads past
        // it.
        if (length == 0 || i + length > text.size()) return false;
        // The mask keeps the lead's payload bits: for three bytes 0x7f >> 3 is 0x0f, so E2 82 AC
        // starts as 2 and ends as 0x20ac.
        std::uint32_t code = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            code = (code << 6) | (next & 0x3f);
        }
        // Indexed by length: the smallest code that needs that many bytes. C0 80 decodes to 0,
        // which is below 0x80, so it is refused as overlong.
        static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
            return false;
        }
        i += length;
    }
    return true;
}

// The record path writes its JSON by hand: a DOM costs more than the SQLite commit.
void appendString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static constexpr char digits[] = "0123456789abcdef";
                    out += "\\u00";
                    out += digits[(c >> 4) & 0xf];
                    out += digits[c & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void appendNumber(std::string& out, double value) {
    // to_chars writes the shortest text that reads back as the same double (3.0 becomes 3), at
    // most 24 characters, so the buffer always suffices. It adds no terminator, hence the append
    // up to result.ptr.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

// Names in log lines are quoted as JSON so control bytes or broken UTF-8 cannot garble the log.
std::string quoted(const std::string& text) {
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// An empty result means the name is valid, which is what the callers test for.
std::string nameProblem(const char* what, const std::string& name) {
    if (AnalyticsEvent::isValidName(name)) return {};
    return std::string("Analytics ") + what + " " + quoted(name) +
           " is invalid (names match [A-Za-z][A-Za-z0-9_]{0,39}); event not recorded";
}

// What is wrong with a parameter's value, as the end of a log line; null when nothing is.
const char* valueProblem(const std::variant<std::string, double>& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        // The limit is in bytes, so 50 two-byte characters fill it. Testing the size first also
        // keeps the UTF-8 scan to 100 bytes.
        if (text->size() > AnalyticsEvent::maxValueBytes) return " is longer than 100 bytes";
        if (!isValidUtf8(*text)) return " is not valid UTF-8";
    } else if (!std::isfinite(std::get<double>(value))) {
        return " is not a finite number";
    }
    return nullptr;
}

}  // namespace

std::string_view progressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only with a value outside the enumerators.
    return "Start";
}

AnalyticsEvent AnalyticsEvent::progression(ProgressionStatus status, std::string_view first,
                                           std::string_view second) {
    AnalyticsEvent event;
    event.kind = Kind::Progression;
    event.status = status;
    event.name = first;
    event.secondName = second;
    return event;
}

AnalyticsEvent AnalyticsEvent::design(std::string_view name) {
    AnalyticsEvent event;
    event.kind = Kind::Design;
    event.name = name;
    return event;
}

AnalyticsEvent AnalyticsEvent::named(std::string_view name,
                                     std::vector<AnalyticsParameter> parameters) {
    AnalyticsEvent event;
    event.kind = Kind::Named;
    event.name = name;
    event.parameters = std::move(parameters);
    return event;
}

bool AnalyticsEvent::isValidName(std::string_view name) {
    // The empty test must come first, since front() on an empty view is undefined.
    if (name.empty() || name.size() > maxNameLength || !isAsciiLetter(name.front())) return false;
    for (char c : name) {
        if (!isNameChar(c)) return false;
    }
    return true;
}

// Checks run from the event's names to the parameter count to each parameter, and the first
// failure ends them. A parameter's name is checked before its value, so the value message quotes
// names that have already passed.
std::optional<std::string> AnalyticsEvent::problem() const {
    const char* what = kind == Kind::Progression ? "progression name" : "event name";
    if (auto text = nameProblem(what, name); !text.empty()) return text;
    if (kind == Kind::Progression) {
        if (auto text = nameProblem(what, secondName); !text.empty()) return text;
    }
    if (parameters.size() > maxParameters) {
        return "Analytics event " + quoted(name) + " has " + std::to_string(parameters.size()) +
               " parameters (at most 25); event not recorded";
    }
    for (const AnalyticsParameter& parameter : parameters) {
        if (auto text = nameProblem("parameter name", parameter.name); !text.empty()) {
            return text;
        }
        if (const char* fault = valueProblem(parameter.value)) {
            return "Analytics parameter " + quoted(parameter.name) + " of " + quoted(name) + fault +
                   "; event not recorded";
        }
    }
    return std::nullopt;
}

std::string AnalyticsEvent::toJson() const {
    std::string out;
    // An estimate that saves regrowth for typical events; a longer one still fits, as the string
    // grows.
    out.reserve(64 + 48 * parameters.size());
    appendJson(out);
    return out;
}

void AnalyticsEvent::appendJson(std::string& out) const {
    switch (kind) {
        case Kind::Progression:
            out += "{\"kind\":\"progression\",\"progression\":[";
            appendString(out, name);
            out += ',';
            appendString(out, secondName);
            out += "],\"status\":\"";
            out += progressionStatusName(status);
            out += "\"}";
            break;
        case Kind::Design:
            out += "{\"kind\":\"design\",\"name\":";
            appendString(out, name);
            out += '}';
            break;
        case Kind::Named:
            out += "{\"kind\":\"event\",\"name\":";
            appendString(out, name);
            out += ",\"parameters\":[";
            for (const AnalyticsParameter& parameter : parameters) {
                // Comparing addresses finds the first element without an index, so the comma goes
                // between parameters and an empty list gives [].
                if (&parameter != &parameters.front()) out += ',';
                out += "{\"name\":";
                appendString(out, parameter.name);
                out += ",\"value\":";
                if (const auto* text = std::get_if<std::string>(&parameter.value)) {
                    appendString(out, *text);
                } else {
                    appendNumber(out, std::get<double>(parameter.value));
                }
                out += '}';
            }
            out += "]}";
            break;
    }
}

}  // namespace nm
