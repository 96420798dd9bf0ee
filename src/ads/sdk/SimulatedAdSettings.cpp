/*
 * Turns JSON text into simulated ad settings, starting from built-in defaults and overwriting the
 * keys that are given. fromJson checks the nesting, parses, checks the root's keys and then hands
 * each section to its own read function. These share one SettingsReader, which keeps the first
 * fault. Sections after a fault are skipped, and a fault anywhere means that no settings are
 * returned, so a caller does not get a half-read set.
 */
#include "ads/sdk/SimulatedAdSettings.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/JsonNesting.h"

namespace nm {
namespace {

using nlohmann::json;

// The values are positional and follow the field order of AdFormatSettings: fill, latency, load
// failure, display failure, hang, show time. An interstitial thus fills at 0.9, answers after 3 s
// and closes after 5 s. Reordering the fields would silently reassign the numbers.
AdFormatSettings defaultsFor(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return {0.9, 3.0, 0.03, 0.01, 0.01, 5.0};
        case AdFormat::Rewarded:
            return {0.85, 4.0, 0.03, 0.01, 0.01, 15.0};
        case AdFormat::AppOpen:
            return {0.85, 2.5, 0.03, 0.01, 0.01, 5.0};
        case AdFormat::Banner:
            // Banner and Mrec have no display failure and no show time, as they are not
            // full-screen formats.
            return {0.95, 2.0, 0.02, 0.0, 0.01, 0.0};
        case AdFormat::Mrec:
            return {0.9, 2.5, 0.03, 0.0, 0.01, 0.0};
    }
    return {};
}

// Walks the document, remembering the first fault with the path of the key that holds it.
class SettingsReader {
  public:
    // Empty means no fault so far; ok() relies on this, so a fault must carry a message.
    std::string error;

    bool ok() const { return error.empty(); }

    // Later faults are dropped. The root has an empty path, so its message stands without a
    // prefix.
    void fail(const std::string& path, const std::string& message) {
        if (error.empty()) error = path.empty() ? message : path + ": " + message;
    }

    // True when `value` is an object whose keys are all among `known`.
    bool object(const json& value, const std::string& path,
                std::initializer_list<std::string_view> known) {
        if (!value.is_object()) {
            fail(path, path.empty() ? "expected a JSON object" : "expected an object");
            return false;
        }
        // nlohmann's default object iterates in key order, so of several unknown keys the
        // alphabetically first is named.
        for (const auto& [key, item] : value.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                fail(join(path, key), "unknown key");
                return false;
            }
        }
        return true;
    }

    // Both bounds are allowed. A missing key or a fault leaves `out` as it was, which is how
    // defaults survive. Whole numbers pass too, so "latency": 2 is read as 2.0. A banner "fill" of
    // 1.5 gives "formats.banner.fill: must be from 0 to 1, got 1.5".
    void number(const json& parent, const std::string& path, std::string_view key, double min,
                double max, double& out) {
        const json* value = find(parent, key);
        if (!value) return;
        if (!value->is_number()) {
            fail(join(path, key), "expected a number");
            return;
        }
        const double number = value->get<double>();
        if (number < min || number > max) {
            fail(join(path, key),
                 "must be from " + format(min) + " to " + format(max) + ", got " + value->dump());
            return;
        }
        out = number;
    }

    void rate(const json& parent, const std::string& path, std::string_view key, double& out) {
        number(parent, path, key, 0.0, 1.0, out);
    }

    void seconds(const json& parent, const std::string& path, std::string_view key, double& out) {
        number(parent, path, key, 0.0, kMaxSeconds, out);
    }

    void flag(const json& parent, const std::string& path, std::string_view key, bool& out) {
        const json* value = find(parent, key);
        if (!value) return;
        if (!value->is_boolean()) {
            fail(join(path, key), "expected true or false");
            return;
        }
        out = value->get<bool>();
    }

    void text(const json& parent, const std::string& path, std::string_view key, std::string& out) {
        const json* value = find(parent, key);
        if (!value) return;
        if (!value->is_string()) {
            fail(join(path, key), "expected a string");
            return;
        }
        out = value->get<std::string>();
    }

    void seed(const json& parent, std::string_view key, uint64_t& out) {
        const json* value = find(parent, key);
        if (!value) return;
        // The parser stores a whole number without a minus sign as unsigned, so -1 and 1.0 are
        // both refused. So is a number above 64 bits, which the parser turns into a floating-point
        // value.
        if (!value->is_number_unsigned()) {
            fail(std::string(key), "expected a whole number of at least 0");
            return;
        }
        out = value->get<uint64_t>();
    }

    // Null means the key was left out. A key given as JSON null is still found and then fails the
    // reader's type check. The pointer leads into the document and is valid only as long as that
    // is.
    static const json* find(const json& parent, std::string_view key) {
        auto it = parent.find(key);
        return it == parent.end() ? nullptr : &*it;
    }

    static std::string join(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }

  private:
    // A day: anything longer is a typo, not a latency.
    static constexpr double kMaxSeconds = 86400.0;

    static std::string format(double number) {
        // to_string writes six decimals, so there is a point to stop the trimming before it
        // reaches whole digits: 86400.000000 becomes "86400." and then "86400", while 0.500000
        // becomes "0.5".
        std::string text = std::to_string(number);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
};

// The names listed here must equal those from adFormatName. A listed name that differs would pass
// the key check and then be ignored by the loop.
void readFormats(SettingsReader& reader, const json& formats, SimulatedAdSettings& settings) {
    if (!reader.object(formats, "formats",
                       {"interstitial", "rewarded", "appopen", "banner", "mrec"})) {
        return;
    }
    for (AdFormat format : kAdFormats) {
        const json* entry = SettingsReader::find(formats, adFormatName(format));
        if (!entry) continue;
        const std::string path = "formats." + std::string(adFormatName(format));
        const bool fullScreen = isFullScreenFormat(format);
        // The two full-screen keys are not accepted elsewhere: a "showSeconds" under "banner" is
        // refused as an unknown key instead of being quietly ignored.
        const bool known =
            fullScreen ? reader.object(
                             *entry, path,
                             {"fill", "latency", "loadFail", "displayFail", "hang", "showSeconds"})
                       : reader.object(*entry, path, {"fill", "latency", "loadFail", "hang"});
        if (!known) return;
        AdFormatSettings& out = settings.format(format);
        reader.rate(*entry, path, "fill", out.fillRate);
        reader.seconds(*entry, path, "latency", out.latencySeconds);
        reader.rate(*entry, path, "loadFail", out.loadFailureRate);
        reader.rate(*entry, path, "hang", out.hangRate);
        if (fullScreen) {
            reader.rate(*entry, path, "displayFail", out.displayFailureRate);
            reader.seconds(*entry, path, "showSeconds", out.showSeconds);
        }
    }
}

void readConsent(SettingsReader& reader, const json& consent, SimulatedConsentSettings& out) {
    const std::string path = "consent";
    if (!reader.object(
            consent, path,
            {"latency", "updateError", "formAvailable", "outcome", "formError", "formSeconds"})) {
        return;
    }
    reader.seconds(consent, path, "latency", out.latencySeconds);
    reader.text(consent, path, "updateError", out.updateError);
    reader.flag(consent, path, "formAvailable", out.formAvailable);
    reader.text(consent, path, "formError", out.formError);
    reader.seconds(consent, path, "formSeconds", out.formSeconds);
    // Read into a local first, as the name still has to be turned into a value. A missing key or a
    // wrong type leaves it empty, so the default outcome stays and a type fault is not reported
    // twice.
    std::string outcome;
    reader.text(consent, path, "outcome", outcome);
    if (!outcome.empty()) {
        if (auto parsed = consentOutcomeFromName(outcome)) {
            out.outcome = *parsed;
        } else {
            reader.fail("consent.outcome", "expected \"agree\", \"refuse\" or \"error\"");
        }
    }
}

// Takes the whole settings because the mediation values sit directly in them, without a struct of
// their own.
void readMediation(SettingsReader& reader, const json& mediation, SimulatedAdSettings& out) {
    const std::string path = "mediation";
    if (!reader.object(mediation, path, {"initLatency", "initHang"})) return;
    reader.seconds(mediation, path, "initLatency", out.mediationInitLatencySeconds);
    reader.flag(mediation, path, "initHang", out.mediationInitHang);
}

void readSecondNetwork(SettingsReader& reader, const json& second,
                       SimulatedSecondNetworkSettings& out) {
    const std::string path = "secondNetwork";
    if (!reader.object(second, path,
                       {"initLatency", "initHang", "initStatus", "adapters", "delivery"})) {
        return;
    }
    reader.seconds(second, path, "initLatency", out.initLatencySeconds);
    reader.flag(second, path, "initHang", out.initHang);
    reader.flag(second, path, "initStatus", out.initStatus);
    if (const json* adapters = SettingsReader::find(second, "adapters")) {
        if (!adapters->is_object()) {
            reader.fail("secondNetwork.adapters", "expected an object of adapter name to 0 or 1");
            return;
        }
        // A given "adapters" object replaces the default list instead of merging with it: {"X": 1}
        // leaves X as the sole adapter, and {} leaves none.
        out.adapters.clear();
        for (const auto& [name, state] : adapters->items()) {
            // The type test must come first, since get would throw on a string. A 1.0 is not an
            // integer to the parser and is refused.
            const bool valid = state.is_number_integer() &&
                               (state.get<int64_t>() == 0 || state.get<int64_t>() == 1);
            if (!valid) {
                reader.fail("secondNetwork.adapters." + name,
                            "expected 0 (not ready) or 1 (ready)");
                return;
            }
            out.adapters[name] =
                state.get<int64_t>() == 1 ? AdapterState::Ready : AdapterState::NotReady;
        }
    }
    std::string delivery;
    reader.text(second, path, "delivery", delivery);
    if (delivery == "awaited") {
        out.delivery = WorkerDelivery::Awaited;
    } else if (delivery == "free") {
        out.delivery = WorkerDelivery::Free;
    } else if (!delivery.empty()) {
        reader.fail("secondNetwork.delivery", "expected \"awaited\" or \"free\"");
    }
}

// nlohmann's messages start with an "[json.exception...]" tag that says nothing to a reader.
std::string parseMessage(const json::parse_error& e) {
    std::string message = e.what();
    const auto end = message.find("] ");
    // Skips the tag, the closing bracket and the space after it; a message without a tag is kept
    // whole.
    if (message.starts_with("[") && end != std::string::npos) message.erase(0, end + 2);
    return message;
}

}  // namespace

// Replaces the struct's common values with those of each format. format() indexes the array by the
// enum value, so the values must run from 0 without gaps.
SimulatedAdSettings::SimulatedAdSettings() {
    for (AdFormat f : kAdFormats) format(f) = defaultsFor(f);
}

// On success `error` is cleared; on failure it holds one message and the result is empty.
std::optional<SimulatedAdSettings> SimulatedAdSettings::fromJson(std::string_view text,
                                                                 std::string& error) {
    // Checked on the raw text, so a document nested too deeply is refused before the parser builds
    // anything.
    if (!JsonNesting::within(text)) {
        error = "not valid JSON: " + JsonNesting::tooDeepMessage();
        return std::nullopt;
    }
    // The keys that lead to the value being read, so that a number the parser cannot hold
    // (1e999) is refused naming its key, as every other bad value is.
    std::vector<std::string> keys;
    auto trackKeys = [&keys](int depth, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::key) {
            // A root key arrives at depth 1. For formats, banner and fill, at depths 1, 2 and 3,
            // the resize keeps 0, 1 and 2 keys before the push, so a sibling key replaces the one
            // before it.
            keys.resize(static_cast<std::size_t>(std::max(depth - 1, 0)));
            keys.push_back(parsed.get<std::string>());
        } else if (event == json::parse_event_t::object_end) {
            // The end of an object at depth 1 keeps the one key that leads to it, and the end of
            // the root keeps none. The minimum stops the resize from adding empty keys.
            keys.resize(std::min(keys.size(), static_cast<std::size_t>(std::max(depth, 0))));
        }
        // False would make the parser drop the value from the document.
        return true;
    };
    json document;
    try {
        document = json::parse(text, trackKeys);
    } catch (const json::parse_error& e) {
        error = "not valid JSON: " + parseMessage(e);
        return std::nullopt;
    } catch (const json::exception&) {
        std::string path;
        // A latency of 1e999 under banner gives "formats.banner.latency: number out of range"; a
        // bare number as the whole document has no path.
        for (const std::string& key : keys) path = SettingsReader::join(path, key);
        error = path.empty() ? "number out of range" : path + ": number out of range";
        return std::nullopt;
    }
    SettingsReader reader;
    SimulatedAdSettings settings;
    if (!reader.object(document, "",
                       {"seed", "formats", "consent", "mediation", "secondNetwork"})) {
        error = reader.error;
        return std::nullopt;
    }
    reader.seed(document, "seed", settings.seed);
    // The reader keeps just the first fault, so reading further sections after one would gain
    // nothing.
    if (const json* formats = SettingsReader::find(document, "formats"); formats && reader.ok()) {
        readFormats(reader, *formats, settings);
    }
    if (const json* consent = SettingsReader::find(document, "consent"); consent && reader.ok()) {
        readConsent(reader, *consent, settings.consent);
    }
    if (const json* mediation = SettingsReader::find(document, "mediation");
        mediation && reader.ok()) {
        readMediation(reader, *mediation, settings);
    }
    if (const json* second = SettingsReader::find(document, "secondNetwork");
        second && reader.ok()) {
        readSecondNetwork(reader, *second, settings.secondNetwork);
    }
    if (!reader.ok()) {
        error = reader.error;
        return std::nullopt;
    }
    error.clear();
    return settings;
}

std::string_view consentOutcomeName(ConsentOutcome outcome) {
    switch (outcome) {
        case ConsentOutcome::Agree:
            return "agree";
        case ConsentOutcome::Refuse:
            return "refuse";
        case ConsentOutcome::Error:
            return "error";
    }
    // Reached only by a value outside the enum.
    return "agree";
}

// Searches through consentOutcomeName, so the spellings live in one place. The match is exact:
// "Agree" with a capital finds nothing.
std::optional<ConsentOutcome> consentOutcomeFromName(std::string_view name) {
    for (ConsentOutcome outcome :
         {ConsentOutcome::Agree, ConsentOutcome::Refuse, ConsentOutcome::Error}) {
        if (consentOutcomeName(outcome) == name) return outcome;
    }
    return std::nullopt;
}

}  // namespace nm
