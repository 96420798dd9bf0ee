/*
 * Checks a JSON document against what the caller expects and turns the first mismatch into a
 * message with file and path. `parse` comes first; the typed readers then go through `field`,
 * which reports a missing key, and test type and range before they convert. A fault shows as an
 * empty result, and the text stays in `error_`, so a caller may read several fields and look at
 * `ok` afterwards.
 */
#include "platform/DataFileReader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/JsonNesting.h"

namespace nm {
namespace {

// to_string gives six decimals, and the trailing zeros go: 2.5 is "2.500000", then "2.5". For 300
// the strip stops at the point, which is then dropped, so the zeros of the whole part stay.
std::string format(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::optional<DataFileReader::json> DataFileReader::parse(std::string_view text) {
    // Nesting is measured on the raw text, before the parser builds anything from it.
    if (!JsonNesting::within(text)) {
        fail("", JsonNesting::tooDeepMessage());
        return std::nullopt;
    }
    // The `false` turns exceptions off; bad input comes back as a discarded value instead.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        fail("", "not valid JSON");
        return std::nullopt;
    }
    return document;
}

void DataFileReader::fail(std::string_view path, std::string_view message) {
    // The first fault stays; later ones are dropped, as they may only follow from it.
    if (!error_.empty()) return;
    error_ = file_ + ": ";
    if (!path.empty()) error_ += std::string(path) + ": ";
    error_ += message;
}

bool DataFileReader::object(const json& value, std::string_view path,
                            std::initializer_list<std::string_view> known) {
    if (!value.is_object()) {
        fail(path, "expected an object");
        return false;
    }
    // Looks for unknown keys only. A known key that is absent passes here and is reported when its
    // reader asks for it.
    for (const auto& [key, unused] : value.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            fail(join(path, key), "unknown field");
            return false;
        }
    }
    return true;
}

// The pointer leads into `parent`, so it holds only while that document lives and is not changed.
// A `parent` that is no object finds nothing and reports the key as missing.
const DataFileReader::json* DataFileReader::field(const json& parent, std::string_view path,
                                                  std::string_view key) {
    auto it = parent.find(key);
    if (it == parent.end()) {
        fail(join(path, key), "missing");
        return nullptr;
    }
    return &*it;
}

const DataFileReader::json* DataFileReader::array(const json& parent, std::string_view path,
                                                  std::string_view key) {
    const json* value = field(parent, path, key);
    if (!value) return nullptr;
    if (!value->is_array()) {
        fail(join(path, key), "expected an array");
        return nullptr;
    }
    return value;
}

std::optional<int> DataFileReader::integer(const json& parent, std::string_view path,
                                           std::string_view key, int min, int max) {
    const json* value = field(parent, path, key);
    if (!value) return std::nullopt;
    const std::string where = join(path, key);
    // Goes by how the number is written: 3 passes, 3.0 is a floating-point value and does not.
    if (!value->is_number_integer()) {
        fail(where, "expected a whole number, got " + value->dump());
        return std::nullopt;
    }
    const auto number = value->get<long long>();
    // The range is tested in the wide type, before the cast to int could cut the value.
    if (number < min || number > max) {
        fail(where, "must be from " + std::to_string(min) + " to " + std::to_string(max) +
                        ", got " + value->dump());
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::optional<float> DataFileReader::number(const json& parent, std::string_view path,
                                            std::string_view key, float min, float max) {
    const json* value = field(parent, path, key);
    if (!value) return std::nullopt;
    const std::string where = join(path, key);
    if (!value->is_number()) {
        fail(where, "expected a number, got " + value->dump());
        return std::nullopt;
    }
    const double number = value->get<double>();
    if (!(number >= min && number <= max)) {
        fail(where,
             "must be from " + format(min) + " to " + format(max) + ", got " + value->dump());
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<std::string> DataFileReader::text(const json& parent, std::string_view path,
                                                std::string_view key) {
    const json* value = field(parent, path, key);
    if (!value) return std::nullopt;
    // The type test must come first, as `get_ref` may only be asked for a string when the value is
    // one.
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
        fail(join(path, key), "expected a text that is not empty, got " + value->dump());
        return std::nullopt;
    }
    return value->get<std::string>();
}

// The result is a position, so the order of `names` is part of the contract: with "a", "b", "c"
// the string "b" gives 1. The match is exact, case included.
std::optional<int> DataFileReader::oneOf(const json& parent, std::string_view path,
                                         std::string_view key,
                                         std::initializer_list<std::string_view> names) {
    const json* value = field(parent, path, key);
    if (!value) return std::nullopt;
    if (value->is_string()) {
        const auto& given = value->get_ref<const std::string&>();
        auto it = std::find(names.begin(), names.end(), given);
        if (it != names.end()) return static_cast<int>(it - names.begin());
    }
    // Reached by an unknown name and by a value that is no string alike; both get the full list of
    // choices.
    std::string choices;
    for (std::string_view name : names) {
        choices += (choices.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    }
    fail(join(path, key), "expected one of " + choices + ", got " + value->dump());
    return std::nullopt;
}

// At the top level `path` is empty and the key stands alone, without a leading dot.
std::string DataFileReader::join(std::string_view path, std::string_view key) {
    return path.empty() ? std::string(key) : std::string(path) + "." + std::string(key);
}

// Builds the path of an array element, counted from 0: "levels" and 4 give "levels[4]", which
// `join` can extend.
std::string DataFileReader::item(std::string_view path, size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

}  // namespace nm
