/*
 * Runs applyAdScriptCommand on commands already split into words, and checks the error text it
 * returns and the format and consent settings it leaves behind. Each table row gets fresh
 * networks, so rows can't affect one another. An empty error text means the command was accepted,
 * and a refused command must leave those settings at their defaults. Clearing an error needs an
 * earlier command to set it, so that has a test of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/sdk/AdScriptCommand.h"
#include "ads/sdk/SimulatedAdNetworks.h"

namespace nm {
namespace {

// The error text is compared in full, so rewording a message means editing its row. A null change
// can also go with an accepted command: "consent error" with no text succeeds but leaves the
// settings at their defaults.
struct CommandCase {
    std::vector<std::string> args;
    std::string error;
    // What the command changed, from the defaults; unused for refused commands.
    std::function<void(SimulatedAdSettings&)> change;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandCase. A failing row then shows its words instead of raw bytes.
void PrintTo(const CommandCase& c, std::ostream* out) {
    for (const auto& word : c.args) *out << word << " ";
}

class AdScriptCommand : public ::testing::TestWithParam<CommandCase> {};

// The expected settings start from the defaults and get the row's change, then formats and consent
// are compared whole. A command that sets the right field but also touches another format or
// consent field therefore fails. Other settings, such as those for mediation, are not compared.
TEST_P(AdScriptCommand, AppliesOrRefusesWithoutChangingAnything) {
    const CommandCase& c = GetParam();
    SimulatedAdNetworks networks;
    EXPECT_EQ(applyAdScriptCommand(networks, c.args), c.error);
    SimulatedAdSettings expected;
    // Calling an empty std::function throws std::bad_function_call, so rows with a null change
    // skip the call and expect plain defaults.
    if (c.change) c.change(expected);
    const SimulatedAdSettings actual = networks.settings();
    EXPECT_EQ(actual.formats, expected.formats);
    EXPECT_EQ(actual.consent, expected.consent);
}

using S = SimulatedAdSettings;

// Accepted commands come first, then refused ones. Rates include both ends, 0 and 1, and a number
// has to fill its whole word, so "0.5x" is refused although it starts with a valid rate. The "nan"
// row matters because every ordered comparison with NaN is false, so a bare test for less than 0
// would let it through. Text after "consent error" is joined with spaces: "Network", "down"
// becomes "Network down". Rows are numbered by position in the test names, so inserting one
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, AdScriptCommand,
    ::testing::Values(
        CommandCase{{"ads", "fill", "interstitial", "0.4"},
                    "",
                    [](S& s) { s.format(AdFormat::Interstitial).fillRate = 0.4; }},
        CommandCase{{"ads", "fill", "all", "0"},
                    "",
                    [](S& s) {
                        // The word "all" stands for every entry of kAdFormats.
                        for (AdFormat f : kAdFormats) s.format(f).fillRate = 0.0;
                    }},
        CommandCase{{"ads", "latency", "mrec", "7.5"},
                    "",
                    [](S& s) { s.format(AdFormat::Mrec).latencySeconds = 7.5; }},
        CommandCase{{"ads", "fail", "rewarded", "load", "0.2"},
                    "",
                    [](S& s) { s.format(AdFormat::Rewarded).loadFailureRate = 0.2; }},
        CommandCase{{"ads", "fail", "appopen", "display", "1"},
                    "",
                    [](S& s) { s.format(AdFormat::AppOpen).displayFailureRate = 1.0; }},
        CommandCase{{"ads", "fail", "all", "display", "0.5"},
                    "",
                    [](S& s) {
                        for (AdFormat f : kAdFormats) {
                            // With "all", formats that are not full-screen are skipped without an
                            // error, while naming banner directly is refused, as a later row
                            // checks.
                            if (isFullScreenFormat(f)) s.format(f).displayFailureRate = 0.5;
                        }
                    }},
        CommandCase{{"ads", "hang", "banner", "1"},
                    "",
                    [](S& s) { s.format(AdFormat::Banner).hangRate = 1.0; }},
        CommandCase{{"consent", "form", "on"}, "", [](S& s) { s.consent.formAvailable = true; }},
        CommandCase{{"consent", "error", "Network", "down"},
                    "",
                    [](S& s) { s.consent.updateError = "Network down"; }},
        CommandCase{{"consent", "error"}, "", nullptr},
        CommandCase{{"consent", "outcome", "refuse"},
                    "",
                    [](S& s) { s.consent.outcome = ConsentOutcome::Refuse; }},
        CommandCase{{"ads", "fail", "banner", "display", "0.5"},
                    "ads fail: banner ads have no display failure",
                    nullptr},
        CommandCase{{"ads", "fill", "video", "0.5"},
                    "ads fill: unknown format \"video\" (expected interstitial, rewarded, "
                    "appopen, banner, mrec or all)",
                    nullptr},
        CommandCase{{"ads", "fill", "interstitial", "1.5"},
                    "ads fill: rate must be a number from 0 to 1, got \"1.5\"",
                    nullptr},
        CommandCase{{"ads", "hang", "interstitial", "half"},
                    "ads hang: rate must be a number from 0 to 1, got \"half\"",
                    nullptr},
        CommandCase{{"ads", "fill", "interstitial", "0.5x"},
                    "ads fill: rate must be a number from 0 to 1, got \"0.5x\"",
                    nullptr},
        CommandCase{{"ads", "latency", "banner", "-1"},
                    "ads latency: seconds must be a number of at least 0, got \"-1\"",
                    nullptr},
        CommandCase{{"ads", "latency", "banner", "nan"},
                    "ads latency: seconds must be a number of at least 0, got \"nan\"",
                    nullptr},
        CommandCase{{"ads", "fill", "interstitial"}, "expected ads fill FORMAT RATE", nullptr},
        CommandCase{{"ads", "latency"}, "expected ads latency FORMAT SECONDS", nullptr},
        CommandCase{{"ads", "fail", "interstitial", "0.1"},
                    "expected ads fail FORMAT load|display RATE",
                    nullptr},
        CommandCase{{"ads", "fail", "interstitial", "show", "0.1"},
                    "ads fail: expected load or display, got \"show\"",
                    nullptr},
        CommandCase{{"ads", "close"}, "ads close: no full-screen ad is on screen", nullptr},
        CommandCase{{"ads", "close", "now"}, "expected ads close", nullptr},
        CommandCase{{"ads"}, "expected ads fill|latency|fail|hang|close ...", nullptr},
        CommandCase{{"ads", "skip"},
                    "ads: unknown command \"skip\" (expected fill, latency, fail, hang or close)",
                    nullptr},
        CommandCase{{"consent", "form", "maybe"}, "expected consent form on|off", nullptr},
        CommandCase{{"consent", "outcome", "later"},
                    "expected consent outcome agree|refuse|error",
                    nullptr},
        CommandCase{{"consent", "ask"},
                    "consent: unknown command \"ask\" (expected form, error or outcome)",
                    nullptr},
        CommandCase{
            {"sound", "on"}, "unknown command \"sound\" (expected ads or consent)", nullptr},
        CommandCase{{}, "empty command", nullptr}));

// Both commands go to the same networks. On fresh ones, a command that did nothing would look the
// same as one that cleared the text.
TEST(AdScriptCommandEffect, ConsentErrorWithoutTextClearsTheError) {
    SimulatedAdNetworks networks;
    EXPECT_EQ(applyAdScriptCommand(networks, {"consent", "error", "offline"}), "");
    // Proves there is a text to clear; without this check the last one could pass on a value that
    // was never set.
    EXPECT_EQ(networks.settings().consent.updateError, "offline");
    EXPECT_EQ(applyAdScriptCommand(networks, {"consent", "error"}), "");
    EXPECT_EQ(networks.settings().consent.updateError, "");
}

}  // namespace
}  // namespace nm
