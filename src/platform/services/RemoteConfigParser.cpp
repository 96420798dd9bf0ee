/*
 * Turns a JSON body into a flat table of strings without building a tree for the whole document.
 * parse screens the raw bytes, then TableBuilder receives the parser's events: top-level scalars
 * go straight into values, while a nested array or object is assembled in nestedRoot_ and stored
 * as text once it closes. A handler that returns false stops the parse. The table is handed over
 * only on success, so a rejected body yields no partial values.
 */
#include "platform/services/RemoteConfigParser.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/JsonNesting.h"

namespace nm {
namespace {

using nlohmann::json;

// SAX keeps each number's own text; a DOM would reformat 1e3 or 0.50.
class TableBuilder : public nlohmann::json_sax<json> {
  public:
    RemoteConfigTable values;
    std::string error;

    bool null() override { return scalar(json(nullptr), std::string()); }
    bool boolean(bool value) override { return scalar(json(value), value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override {
        return scalar(json(value), std::to_string(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return scalar(json(value), std::to_string(value));
    }
    // text is used at the top level only. Inside a container the value itself is kept and written
    // out again later, so [0.50] is stored as [0.5].
    bool number_float(number_float_t value, const string_t& text) override {
        return scalar(json(value), text);
    }
    bool string(string_t& value) override {
        if (value.find('\0') != string_t::npos) return fail("response contains binary data");
        return scalar(json(value), value);
    }
    bool binary(binary_t&) override { return fail("response contains binary data"); }
    bool start_object(std::size_t) override { return startContainer(json::object()); }
    bool start_array(std::size_t) override { return startContainer(json::array()); }
    bool end_object() override { return endContainer(); }
    bool end_array() override { return endContainer(); }
    bool key(string_t& name) override {
        if (name.find('\0') != string_t::npos) return fail("response contains binary data");
        if (nested_.empty()) {
            key_ = name;
        } else {
            nestedKey_ = name;
        }
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        if (error.empty()) {
            error = "response is not valid JSON (at byte " + std::to_string(position) + ")";
        }
        return false;
    }

  private:
    bool fail(std::string reason) {
        error = std::move(reason);
        return false;
    }

    bool scalar(json value, std::string text) {
        if (!topSeen_) return fail("response is not a JSON object");
        if (nested_.empty()) {
            // A key given twice at the top level keeps its last value.
            values[key_] = std::move(text);
        } else {
            add(std::move(value));
        }
        return true;
    }

    bool startContainer(json container) {
        if (!topSeen_) {
            if (!container.is_object()) return fail("response is not a JSON object");
            topSeen_ = true;
            return true;
        }
        // For {"a":{"b":[1]}} the inner object becomes nestedRoot_, the array is added to it under
        // "b", and closing both stores {"b":[1]} under "a". nested_ holds the containers still
        // open, without the top-level object.
        json* added = nested_.empty() ? (nestedRoot_ = std::move(container), &nestedRoot_)
                                      : add(std::move(container));
        nested_.push_back(added);
        return true;
    }

    bool endContainer() {
        if (nested_.empty()) return true;  // the top-level object
        nested_.pop_back();
        if (nested_.empty()) values[key_] = nestedRoot_.dump();
        return true;
    }

    // The returned pointer may stay on nested_ because a parent gains further elements only after
    // its open child has been closed and popped; growth therefore does not move a container still
    // in use.
    json* add(json value) {
        json& parent = *nested_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // The key is used up here before the keys of a child object arrive, so one nestedKey_
        // serves all depths.
        json& slot = parent[nestedKey_];
        slot = std::move(value);
        return &slot;
    }

    bool topSeen_ = false;
    std::string key_;
    std::string nestedKey_;
    json nestedRoot_;
    std::vector<json*> nested_;
};

}  // namespace

RemoteConfigParser::Result RemoteConfigParser::parse(std::string_view body) {
    Result result;
    if (body.find('\0') != std::string_view::npos) {
        result.error = "response contains binary data";
        return result;
    }
    if (!JsonNesting::within(body)) {
        result.error = "response " + JsonNesting::tooDeepMessage();
        return result;
    }
    TableBuilder builder;
    if (!json::sax_parse(body, &builder) || !builder.error.empty()) {
        result.error = builder.error.empty() ? "response is not valid JSON" : builder.error;
        return result;
    }
    result.ok = true;
    result.values = std::move(builder.values);
    return result;
}

}  // namespace nm
