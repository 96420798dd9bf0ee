#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "app/CommandLine.h"
#include "app/PrefStoreOpener.h"
#include "app/Simulator.h"
#include "platform/Debug.h"
#include "scenes/Scenes.h"

namespace nm::test {
namespace {

// A full-screen ad shown in the session: what it was and when it went up.
struct Shown {
    double real;
    double game;
    std::string what;  // "interstitial", "rewarded" or "appopen"
};

class Session : public ::testing::Test {
  protected:
    Session() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nm-ads-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        AdsManager::IsInitialize = false;
        AdsManager::IsInitialize2 = false;
    }
    ~Session() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    int run(const std::string& script) {
        const std::string trace = (dir_ / "trace.jsonl").string();
        const CommandLine options = parseCommandLine(
            {"sim", "--script", std::string(NEARMISS_SOURCE_DIR) + "/tests/scripts/" + script,
             "--trace", trace});
        EXPECT_EQ(options.error, "");
        std::ostringstream out;
        std::ostringstream err;
        const LogCapture quiet;
        const int code =
            Simulator(options, AppParts{registerScenes, openPrefStore, {}}, out, err).run();
        output = out.str();
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);)
            events.push_back(nlohmann::json::parse(line));
        return code;
    }

    std::vector<Shown> shown() const {
        std::vector<Shown> ads;
        for (const auto& e : events) {
            if (e["kind"] != "ad_sdk" || e["direction"] != "call") continue;
            const std::string name = e["name"];
            const Shown at{e["real_time"], e["game_time"], ""};
            if (name == "showInterstitial") ads.push_back({at.real, at.game, "interstitial"});
            if (name == "showRewardedAd") ads.push_back({at.real, at.game, "rewarded"});
            if (name == "FullScreenAd.show") {
                ads.push_back(
                    {at.real, at.game, e["format"] == "appopen" ? "appopen" : "interstitial"});
            }
        }
        return ads;
    }
    // Game times of the loads of one scene.
    std::vector<double> sceneLoads(int index) const {
        std::vector<double> at;
        for (const auto& e : events) {
            if (e["kind"] == "scene_load" && e["index"] == index) at.push_back(e["game_time"]);
        }
        return at;
    }
    double loggedAt(const std::string& text) const {
        for (const auto& e : events) {
            if (e["kind"] == "log" && e["text"] == text) return e["real_time"];
        }
        return -1.0;
    }

    std::filesystem::path dir_;
    std::string output;
    std::vector<nlohmann::json> events;
};

TEST_F(Session, TenMinutesOfPlayShowTheAdsThePolicyPredicts) {
    ASSERT_EQ(run("ads_session.nms"), 0) << output;
    const std::vector<Shown> ads = shown();
    std::vector<std::string> sequence;
    for (const Shown& ad : ads) sequence.push_back(ad.what);
    EXPECT_EQ(sequence, (std::vector<std::string>{
                            "appopen",       // launch, at the loading bar
                            "interstitial",  // level 1 won
                            "rewarded",      // doubled reward
                            "interstitial",  // the automatic in-play ad
                            "interstitial",  // level 2 lost
                            "appopen",       // the real app switch
                            "interstitial",  // a menu back button after cool-down 1
                            "interstitial",  // level 2 won at the second try
                            "interstitial",  // a back button ten minutes in
                        }));
    ASSERT_EQ(ads.size(), 9u);
    const std::vector<double> gameplay = sceneLoads(3);
    ASSERT_EQ(gameplay.size(), 3u);

    // The next-level button is tapped 6 s after the rewarded ad; its request comes 3 s later and
    // the gameplay scene 3 s of game time after that, with no ad in between.
    EXPECT_NEAR(gameplay[1] - ads[2].game, 12.0, 0.05);
    // The automatic ad goes up 120 s of play after that level started, plus its 1.2 s notice.
    EXPECT_NEAR(ads[3].game - gameplay[1], 120.0 + 1.2, 0.2);
    // The return right after the lose interstitial shows nothing; only the later one does.
    const double firstReturn = loggedAt("App State changed to : Foreground");
    EXPECT_GT(firstReturn, ads[4].real);
    EXPECT_GT(ads[5].real - firstReturn, 30.0);
    EXPECT_GT(ads[8].real, 540.0);

    // Every mediation ad that showed earned one "ad_impression"; the app-open ads, of the
    // second network, none.
    int impressions = 0;
    for (const auto& e : events) {
        if (e["kind"] == "analytics" && e["name"] == "ad_impression") ++impressions;
    }
    EXPECT_EQ(impressions, 7);
}

}  // namespace
}  // namespace nm::test
