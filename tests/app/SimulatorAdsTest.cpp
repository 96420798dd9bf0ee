/*
 * Runs the simulator with ad settings and ad script commands and judges it by exit code, printed
 * text and trace file. One test plays the game's own scenes through simulateGame and looks for the
 * SDK calls and events of the start-up in the trace. The others go through the shared helpers: bad
 * settings or a bad script line give code 2 before anything runs, while a command that fails
 * during the run gives code 1.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "ads/AdsManager.h"
#include "scenes/Scenes.h"

namespace nm {
namespace {

using test::simulate;
using test::simulateScript;
using test::TempDir;
using Json = nlohmann::json;

// Each line is a JSON document of its own, and a malformed one throws and so fails the test. A
// file that cannot be opened gives an empty list.
std::vector<Json> readTrace(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

// The game's own scenes, so that the ad manager runs.
int simulateGame(const std::vector<std::string>& args) {
    // These flags are static, so a simulation run earlier in the same process would leave its
    // values behind for this one.
    AdsManager::IsInitialize = false;
    AdsManager::IsInitialize2 = false;
    // The command word comes first, as it would on the command line after the program's name.
    std::vector<std::string> all{"sim"};
    all.insert(all.end(), args.begin(), args.end());
    const CommandLine options = parseCommandLine(all);
    EXPECT_EQ(options.error, "");
    std::ostringstream out;
    std::ostringstream err;
    const LogCapture quiet;
    const int code =
        Simulator(options, AppParts{registerScenes, openPrefStore, {}}, out, err).run();
    EXPECT_EQ(err.str(), "");
    return code;
}

TEST(SimulatorAds, EverySdkCallAndEventOfTheStartUpIsTraced) {
    TempDir dir;
    const auto trace = dir.file("trace.jsonl");
    // A form is made available here, so the trace has to show "yes" as the result of
    // isConsentFormAvailable.
    const auto settings = dir.write("ads.json", R"({"consent": {"formAvailable": true}})");
    ASSERT_EQ(
        simulateGame({"--ads", settings.string(), "--seconds", "20", "--trace", trace.string()}),
        0);
    // Each entry joins network, direction and name, as in "mediation call initialize", so that one
    // search checks all three.
    std::vector<std::string> seen;
    // Stays null until a mediation interstitial reports loading. The last check of the test then
    // fails if none did.
    Json servedBy;
    for (const Json& line : readTrace(trace)) {
        if (line["kind"] != "ad_sdk") continue;
        ASSERT_TRUE(line["direction"] == "call" || line["direction"] == "event") << line;
        seen.push_back(line["network"].get<std::string>() + " " +
                       line["direction"].get<std::string>() + " " +
                       line["name"].get<std::string>());
        if (line["name"] == "isConsentFormAvailable") {
            EXPECT_EQ(line["result"], "yes");
        }
        if (line["name"] == "loadInterstitial") {
            EXPECT_TRUE(line.contains("unit")) << line;
        }
        if (line["network"] == "mediation" && line["name"] == "interstitialLoaded") {
            EXPECT_TRUE(line["ad_network"].is_string()) << line;
            servedBy = line["ad_network"];
        }
    }
    // Only presence is checked. Order, repeats and further calls are left open, so a change in
    // timing does not break the test.
    for (const char* expected :
         {"consent call requestConsentInfoUpdate", "consent event consentInfoUpdated",
          "consent call loadAndShowConsentFormIfRequired", "consent event consentFormDismissed",
          "second_network call initialize", "second_network event initializationComplete",
          "second_network call runOnMainThread", "mediation call setHasUserConsent",
          "mediation call initialize", "mediation event sdkInitialized",
          "mediation call loadInterstitial", "second_network call loadInterstitial",
          "second_network call createBannerView"}) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected;
    }
    EXPECT_TRUE(servedBy.is_string()) << "a mediation interstitial loaded";
}

TEST(SimulatorAds, ABadSettingsFileStopsBeforeAnythingRuns) {
    TempDir dir;
    const auto bad = dir.write("ads.json", R"({"seed": "one"})");
    test::SimResult result = simulate({"--ads", bad.string()});
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("nearmiss sim: ad settings file " + bad.string() + ": "),
              std::string::npos)
        << result.err;
    // Not even the summary line is printed, which shows that the run did not start.
    EXPECT_EQ(result.out, "");

    test::SimResult missing = simulate({"--ads", dir.file("none.json").string()});
    EXPECT_EQ(missing.code, 2);
    EXPECT_EQ(missing.err, "nearmiss sim: cannot read ad settings file " +
                               dir.file("none.json").string() + "\n");
}

TEST(SimulatorAds, ScriptCommandsAreCheckedWhenTheScriptIsRead) {
    TempDir dir;
    test::SimResult bad = simulateScript(dir, "advance 1\nads fill banner 2\n");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("s.nms:2: ads fill: rate must be a number from 0 to 1, got \"2\""),
              std::string::npos)
        << bad.err;

    // Nine lines, but eight passes: each ads or consent command counts as one, and advance does
    // not count. consent error is accepted both with a text and without.
    test::SimResult good = simulateScript(dir,
                                          "ads fill all 0.5\n"
                                          "ads latency interstitial 2\n"
                                          "ads fail rewarded display 0.1\n"
                                          "ads hang mrec 0\n"
                                          "consent form on\n"
                                          "consent error \"no network\"\n"
                                          "consent error\n"
                                          "consent outcome refuse\n"
                                          "advance 1\n");
    EXPECT_EQ(good.code, 0) << good.out << good.err;
    EXPECT_EQ(good.outLines().back(), "8 passed, 0 failed");

    // Whether an ad is on screen is known only when the line runs.
    test::SimResult close = simulateScript(dir, "ads close\n");
    // The line itself is well formed, so the script loads and the failure is one of the run: code
    // 1, not 2.
    EXPECT_EQ(close.code, 1);
    EXPECT_NE(close.out.find("ads close: no full-screen ad is on screen"), std::string::npos)
        << close.out;
}

}  // namespace
}  // namespace nm
