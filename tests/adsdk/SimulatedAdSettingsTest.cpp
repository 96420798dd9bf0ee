/*
 * Checks how SimulatedAdSettings::fromJson turns JSON text into settings. On success it gives the
 * settings and clears the error text; on failure it gives nothing and fills the error with a
 * message that starts with the dotted path of the bad key, where there is one. Keys the text
 * leaves out keep their defaults. Good input is compared field by field, and bad input goes
 * through a table of texts and exact messages.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ads/sdk/SimulatedAdSettings.h"

namespace nm {
namespace {

TEST(SimulatedAdSettingsTest, FileSetsWhatItNamesAndKeepsTheRest) {
    const char* text = R"({
        "seed": 42,
        "formats": {
            "interstitial": {"fill": 0.5, "latency": 6, "loadFail": 0.1, "displayFail": 0.2,
                             "hang": 0.05, "showSeconds": 8},
            "mrec": {"fill": 0.25}
        },
        "consent": {"formAvailable": true, "outcome": "refuse", "updateError": "offline",
                    "formSeconds": 7, "latency": 0.2, "formError": "broken"},
        "mediation": {"initLatency": 3, "initHang": true},
        "secondNetwork": {"initLatency": 2, "initStatus": false, "adapters": {"Only": 0},
                          "delivery": "free", "initHang": false}
    })";
    // Starts with old text to prove that success clears the error and doesn't merely leave it
    // alone.
    std::string error = "stale";
    const auto settings = SimulatedAdSettings::fromJson(text, error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(settings->seed, 42u);
    // The values are listed in member order: fill, latency, load failure, display failure, hang,
    // show seconds. Reordering the struct's members would quietly change what this checks.
    EXPECT_EQ(settings->format(AdFormat::Interstitial),
              (AdFormatSettings{0.5, 6.0, 0.1, 0.2, 0.05, 8.0}));
    EXPECT_EQ(settings->format(AdFormat::Mrec).fillRate, 0.25);
    // The text gives mrec a fill rate and nothing else, so its latency must match settings built
    // without any file. Comparing with a default object keeps this valid when the defaults are
    // tuned.
    const SimulatedAdSettings defaults;
    EXPECT_EQ(settings->format(AdFormat::Mrec).latencySeconds,
              defaults.format(AdFormat::Mrec).latencySeconds);
    EXPECT_EQ(settings->format(AdFormat::Rewarded), defaults.format(AdFormat::Rewarded));
    EXPECT_EQ(settings->consent, (SimulatedConsentSettings{0.2, "offline", true,
                                                           ConsentOutcome::Refuse, "broken", 7.0}));
    EXPECT_EQ(settings->mediationInitLatencySeconds, 3.0);
    EXPECT_TRUE(settings->mediationInitHang);
    EXPECT_EQ(settings->secondNetwork.initLatencySeconds, 2.0);
    EXPECT_FALSE(settings->secondNetwork.initStatus);
    // The map holds just the adapter the text names, with 0 read as NotReady.
    EXPECT_EQ(settings->secondNetwork.adapters,
              (std::map<std::string, AdapterState>{{"Only", AdapterState::NotReady}}));
    EXPECT_EQ(settings->secondNetwork.delivery, WorkerDelivery::Free);
}

// An empty object is valid input. Rates and latencies are checked against limits, not exact
// values, so the defaults can be adjusted within them.
TEST(SimulatedAdSettingsTest, EmptyObjectGivesTheDefaultSession) {
    std::string error;
    const auto settings = SimulatedAdSettings::fromJson("{}", error);
    ASSERT_TRUE(settings);
    for (AdFormat f : kAdFormats) {
        // Ads load in a few seconds and mostly fill.
        EXPECT_GE(settings->format(f).fillRate, 0.85) << adFormatName(f);
        EXPECT_LE(settings->format(f).latencySeconds, 5.0) << adFormatName(f);
        EXPECT_LE(settings->format(f).hangRate, 0.02) << adFormatName(f);
    }
    EXPECT_FALSE(settings->consent.formAvailable);
    EXPECT_EQ(settings->secondNetwork.delivery, WorkerDelivery::Awaited);
}

// Both members point to string literals, which outlive the tests. The error is compared with a
// std::string, so its text is compared and not its address.
struct BadFile {
    const char* text;
    const char* error;
};

void PrintTo(const BadFile& c, std::ostream* out) {
    *out << c.text;
}

TEST(SimulatedAdSettingsTest, DeeplyNestedFileIsRefused) {
    std::string error;
    // The brackets are balanced, so depth is the sole reason to refuse this: 100 arrays inside the
    // object go past the limit of 64. The text is built at run time, which the table's literals
    // don't do.
    const std::string deep = "{\"seed\": " + std::string(100, '[') + std::string(100, ']') + "}";
    EXPECT_FALSE(SimulatedAdSettings::fromJson(deep, error));
    EXPECT_EQ(error, "not valid JSON: nests deeper than 64 levels");
}

class BadSettingsFile : public ::testing::TestWithParam<BadFile> {};

// Checks the whole message, so the path, the expected form and the echoed value are all fixed by
// the table.
TEST_P(BadSettingsFile, IsRefusedWithAMessageNamingTheKey) {
    std::string error;
    EXPECT_FALSE(SimulatedAdSettings::fromJson(GetParam().text, error));
    EXPECT_EQ(error, GetParam().error);
}

// Rates must lie from 0 to 1 and durations from 0 to 86400 seconds, which is one day. Unknown keys
// are refused, so a slip such as "sed" can't silently leave the default in place; displayFail
// counts as unknown for banner, which has no display failure. Types are strict: "3" is not a
// number and 1 is not true. 1e999 is too large for a double and gets a range message. In the first
// row the comma is column 11, so the error falls on the brace at column 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettingsFile,
    ::testing::Values(
        BadFile{R"({"seed": 1,})",
                "not valid JSON: parse error at line 1, column 12: syntax error while parsing "
                "object key - unexpected '}'; expected string literal"},
        BadFile{"[1, 2]", "expected a JSON object"}, BadFile{R"({"sed": 1})", "sed: unknown key"},
        BadFile{R"({"seed": -3})", "seed: expected a whole number of at least 0"},
        BadFile{R"({"seed": 1e999})", "seed: number out of range"},
        BadFile{R"({"consent": {"latency": 1}, "formats": {"banner": {"fill": -1e999}}})",
                "formats.banner.fill: number out of range"},
        BadFile{R"({"formats": []})", "formats: expected an object"},
        BadFile{R"({"formats": {"video": {}}})", "formats.video: unknown key"},
        BadFile{R"({"formats": {"interstitial": {"fill": 1.5}}})",
                "formats.interstitial.fill: must be from 0 to 1, got 1.5"},
        BadFile{R"({"formats": {"rewarded": {"latency": "3"}}})",
                "formats.rewarded.latency: expected a number"},
        BadFile{R"({"formats": {"appopen": {"showSeconds": -1}}})",
                "formats.appopen.showSeconds: must be from 0 to 86400, got -1"},
        BadFile{R"({"formats": {"banner": {"displayFail": 0.1}}})",
                "formats.banner.displayFail: unknown key"},
        BadFile{R"({"consent": {"formAvailable": 1}})",
                "consent.formAvailable: expected true or false"},
        BadFile{R"({"consent": {"outcome": "maybe"}})",
                R"(consent.outcome: expected "agree", "refuse" or "error")"},
        BadFile{R"({"consent": {"updateError": 404}})", "consent.updateError: expected a string"},
        BadFile{R"({"mediation": {"initLatency": 90000}})",
                "mediation.initLatency: must be from 0 to 86400, got 90000"},
        BadFile{R"({"secondNetwork": {"adapters": {"A": 2}}})",
                "secondNetwork.adapters.A: expected 0 (not ready) or 1 (ready)"},
        BadFile{R"({"secondNetwork": {"adapters": [1]}})",
                "secondNetwork.adapters: expected an object of adapter name to 0 or 1"},
        BadFile{R"({"secondNetwork": {"delivery": "sometimes"}})",
                R"(secondNetwork.delivery: expected "awaited" or "free")"}));

}  // namespace
}  // namespace nm
