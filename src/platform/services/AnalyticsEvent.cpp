#include "platform/services/AnalyticsEvent.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace nm {
namespace {

using nlohmann::json;

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isNameChar(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

bool isValidUtf8(const std::string& text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

// Names in log lines are quoted as JSON so control bytes or broken UTF-8 cannot garble the log.
std::string quoted(const std::string& text) {
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string nameProblem(const char* what, const std::string& name) {
    if (AnalyticsEvent::isValidName(name)) return {};
    return std::string("Analytics ") + what + " " + quoted(name) +
           " is invalid (names match [A-Za-z][A-Za-z0-9_]{0,39}); event not recorded";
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
    if (name.empty() || name.size() > maxNameLength || !isAsciiLetter(name.front())) return false;
    for (char c : name) {
        if (!isNameChar(c)) return false;
    }
    return true;
}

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
        const std::string where =
            "Analytics parameter " + quoted(parameter.name) + " of " + quoted(name);
        if (const auto* text = std::get_if<std::string>(&parameter.value)) {
            if (text->size() > maxValueBytes) {
                return where + " is longer than 100 bytes; event not recorded";
            }
            if (!isValidUtf8(*text)) return where + " is not valid UTF-8; event not recorded";
        } else if (!std::isfinite(std::get<double>(parameter.value))) {
            return where + " is not a finite number; event not recorded";
        }
    }
    return std::nullopt;
}

std::string AnalyticsEvent::toJson() const {
    json body;
    switch (kind) {
        case Kind::Progression:
            body["kind"] = "progression";
            body["status"] = progressionStatusName(status);
            body["progression"] = json::array({name, secondName});
            break;
        case Kind::Design:
            body["kind"] = "design";
            body["name"] = name;
            break;
        case Kind::Named: {
            body["kind"] = "event";
            body["name"] = name;
            json list = json::array();
            for (const AnalyticsParameter& parameter : parameters) {
                json value = std::visit([](const auto& v) { return json(v); }, parameter.value);
                list.push_back({{"name", parameter.name}, {"value", std::move(value)}});
            }
            body["parameters"] = std::move(list);
            break;
        }
    }
    return body.dump();
}

}  // namespace nm
