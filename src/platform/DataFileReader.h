#pragma once

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace nm {

// Reads one of the game's data files field by field, keeping the first fault with the file
// and the path of the field that holds it: "data/levels.json: levels[4].EndDistanceZ: ...".
// Every field asked for is required; keys nobody asks for are faults (they are typos).
class DataFileReader {
  public:
    using json = nlohmann::json;

    explicit DataFileReader(std::string fileName) : file_(std::move(fileName)) {}

    // The document, or nothing when the text is not JSON.
    std::optional<json> parse(std::string_view text);

    bool ok() const { return error_.empty(); }
    // Empty while ok.
    const std::string& error() const { return error_; }
    void fail(std::string_view path, std::string_view message);

    // True when `value` is an object whose keys are all among `known`.
    bool object(const json& value, std::string_view path,
                std::initializer_list<std::string_view> known);
    // The array under `key`, or null after a fault.
    const json* array(const json& parent, std::string_view path, std::string_view key);
    std::optional<int> integer(const json& parent, std::string_view path, std::string_view key,
                               int min, int max);
    std::optional<float> number(const json& parent, std::string_view path, std::string_view key,
                                float min, float max);
    // A string that is not empty.
    std::optional<std::string> text(const json& parent, std::string_view path,
                                    std::string_view key);
    // The index in `names` of the string under `key`.
    std::optional<int> oneOf(const json& parent, std::string_view path, std::string_view key,
                             std::initializer_list<std::string_view> names);

    static std::string join(std::string_view path, std::string_view key);
    static std::string item(std::string_view path, size_t index);

  private:
    const json* field(const json& parent, std::string_view path, std::string_view key);

    std::string file_;
    std::string error_;
};

}  // namespace nm
