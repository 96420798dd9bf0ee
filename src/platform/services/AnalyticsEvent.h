#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nm {

enum class ProgressionStatus { Start, Complete, Fail };

std::string_view progressionStatusName(ProgressionStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;

    bool operator==(const AnalyticsParameter&) const = default;
};

// One event as the analytics services take it: a progression event (status and two names), a
// design event (one name) or a named event with parameters.
//
// The rules every event must meet, or it is logged and not recorded:
// - event, progression and parameter names match [A-Za-z][A-Za-z0-9_]{0,39};
// - at most 25 parameters; string values are valid UTF-8 of at most 100 bytes; numbers finite.
struct AnalyticsEvent {
    enum class Kind { Progression, Design, Named };

    static constexpr std::size_t maxNameLength = 40;
    static constexpr std::size_t maxParameters = 25;
    static constexpr std::size_t maxValueBytes = 100;

    Kind kind = Kind::Design;
    ProgressionStatus status = ProgressionStatus::Start;  // progression events only
    std::string name;                            // the event name; a progression event's first name
    std::string secondName;                      // a progression event's second name
    std::vector<AnalyticsParameter> parameters;  // named events only, in the caller's order

    static AnalyticsEvent progression(ProgressionStatus status, std::string_view first,
                                      std::string_view second);
    static AnalyticsEvent design(std::string_view name);
    static AnalyticsEvent named(std::string_view name, std::vector<AnalyticsParameter> parameters);

    // The first rule the event breaks, as a log message; nullopt when it meets them all.
    std::optional<std::string> problem() const;
    // A JSON object without id and time, e.g. {"kind":"design","name":"MainMenu_V6"}.
    // Only for events without a problem.
    std::string toJson() const;
    // The same JSON added to the end of `out`, which keeps its capacity from call to call.
    void appendJson(std::string& out) const;

    static bool isValidName(std::string_view name);

    bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace nm
