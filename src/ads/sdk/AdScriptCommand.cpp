/*
 * Turns the words of one command into a change of the simulated networks' settings, or into
 * closing the ad on screen. The first word picks the command family and the second the verb, and
 * each handler checks the word count before it reads further words. Values are checked before
 * updateSettings is called, so a refused command leaves the settings as they were. An empty string
 * means success throughout.
 */
#include "ads/sdk/AdScriptCommand.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "ads/sdk/SimulatedAdNetworks.h"

namespace nm {
namespace {

constexpr std::string_view kFormats = "interstitial, rewarded, appopen, banner, mrec or all";

std::optional<double> parseNumber(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole word must be a number: "0.5x" stops short of the end and is refused. The finite
    // check is needed because from_chars also accepts "inf" and "nan", and a NaN would pass the
    // range comparisons made later.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The formats a FORMAT word names: one, or every format for "all".
std::optional<std::vector<AdFormat>> parseFormats(const std::string& word) {
    if (word == "all") return std::vector<AdFormat>(kAdFormats.begin(), kAdFormats.end());
    if (auto format = adFormatFromName(word)) return std::vector<AdFormat>{*format};
    return std::nullopt;
}

using Setter = double AdFormatSettings::*;

// `ads fill|latency|hang|fail ...`: FORMAT, then for fail load|display, then the number.
std::string applyFormatCommand(SimulatedAdNetworks& networks,
                               const std::vector<std::string>& args) {
    const std::string& verb = args[1];
    const bool fail = verb == "fail";
    // "ads fill banner 0.5" has four words; "ads fail banner load 0.5" has five, as it also names
    // the step that fails.
    const size_t expected = fail ? 5 : 4;
    const std::string usage = fail                ? "ads fail FORMAT load|display RATE"
                              : verb == "latency" ? "ads latency FORMAT SECONDS"
                                                  : "ads " + verb + " FORMAT RATE";
    if (args.size() != expected) return "expected " + usage;

    auto formats = parseFormats(args[2]);
    if (!formats)
        return "ads " + verb + ": unknown format \"" + args[2] + "\" (expected " +
               std::string(kFormats) + ")";

    // The starting choice serves the fill verb, which has no branch below; the caller lets through
    // only fill, latency, fail and hang.
    Setter field = &AdFormatSettings::fillRate;
    if (verb == "latency") {
        field = &AdFormatSettings::latencySeconds;
    } else if (verb == "hang") {
        field = &AdFormatSettings::hangRate;
    } else if (fail) {
        if (args[3] == "load") {
            field = &AdFormatSettings::loadFailureRate;
        } else if (args[3] == "display") {
            field = &AdFormatSettings::displayFailureRate;
            // Banners have no display step; "all" means every format that has one.
            std::erase_if(*formats, [](AdFormat f) { return !isFullScreenFormat(f); });
            // Empty only when a banner format was named by itself. With "all", the three
            // full-screen formats remain and the command goes on.
            if (formats->empty()) return "ads fail: " + args[2] + " ads have no display failure";
        } else {
            return "ads fail: expected load or display, got \"" + args[3] + "\"";
        }
    }

    // The number is the last word in both the four-word and the five-word form.
    const std::string& text = args.back();
    const auto value = parseNumber(text);
    if (verb == "latency") {
        if (!value || *value < 0.0)
            return "ads latency: seconds must be a number of at least 0, got \"" + text + "\"";
    } else if (!value || *value < 0.0 || *value > 1.0) {
        return "ads " + verb + ": rate must be a number from 0 to 1, got \"" + text + "\"";
    }
    // One update covers every chosen format: "ads hang all 0.1" sets hangRate to 0.1 on all five.
    // The member pointer lets the same loop write whichever field the verb selected.
    networks.updateSettings([&](SimulatedAdSettings& s) {
        for (AdFormat f : *formats) s.format(f).*field = *value;
    });
    return {};
}

std::string applyAdsCommand(SimulatedAdNetworks& networks, const std::vector<std::string>& args) {
    if (args.size() < 2) return "expected ads fill|latency|fail|hang|close ...";
    const std::string& verb = args[1];
    if (verb == "fill" || verb == "latency" || verb == "fail" || verb == "hang") {
        return applyFormatCommand(networks, args);
    }
    if (verb == "close") {
        if (args.size() != 2) return "expected ads close";
        return networks.closeFullScreenAd() ? "" : "ads close: no full-screen ad is on screen";
    }
    return "ads: unknown command \"" + verb + "\" (expected fill, latency, fail, hang or close)";
}

std::string applyConsentCommand(SimulatedAdNetworks& networks,
                                const std::vector<std::string>& args) {
    if (args.size() < 2) return "expected consent form|error|outcome ...";
    const std::string& verb = args[1];
    if (verb == "form") {
        if (args.size() != 3 || (args[2] != "on" && args[2] != "off")) {
            return "expected consent form on|off";
        }
        const bool available = args[2] == "on";
        networks.updateSettings(
            [&](SimulatedAdSettings& s) { s.consent.formAvailable = available; });
        return {};
    }
    if (verb == "error") {
        std::string text;
        // The words were split before they got here, so they are joined again with single spaces.
        // "consent error no network" gives "no network", and "consent error" alone gives an empty
        // text.
        for (size_t i = 2; i < args.size(); ++i) text += (i > 2 ? " " : "") + args[i];
        networks.updateSettings([&](SimulatedAdSettings& s) { s.consent.updateError = text; });
        return {};
    }
    if (verb == "outcome") {
        // A wrong word count is turned into an empty outcome, so it shares the error message of an
        // unknown name and args[2] is read only when it exists.
        const auto outcome = args.size() == 3 ? consentOutcomeFromName(args[2]) : std::nullopt;
        if (!outcome) return "expected consent outcome agree|refuse|error";
        networks.updateSettings([&](SimulatedAdSettings& s) { s.consent.outcome = *outcome; });
        return {};
    }
    return "consent: unknown command \"" + verb + "\" (expected form, error or outcome)";
}

}  // namespace

std::string applyAdScriptCommand(SimulatedAdNetworks& networks,
                                 const std::vector<std::string>& args) {
    if (args.empty()) return "empty command";
    if (args[0] == "ads") return applyAdsCommand(networks, args);
    if (args[0] == "consent") return applyConsentCommand(networks, args);
    return "unknown command \"" + args[0] + "\" (expected ads or consent)";
}

}  // namespace nm
