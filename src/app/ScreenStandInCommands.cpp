/*
 * Registers script commands that drive the ad manager directly. Each parser checks its numbers
 * while the script is read and returns an action that captures them. The action goes through
 * onAdsManager, which looks the manager up only when the line runs, so a script can load before
 * one exists.
 */
#include "app/ScreenStandInCommands.h"

#include <functional>
#include <string>

#include "ads/AdsManager.h"
#include "app/ScriptError.h"
#include "app/ScriptRunner.h"

namespace nm {
namespace {

constexpr long long kMaxArgument = 1'000;
constexpr int kMenuCoinsCode = 1;
constexpr int kLevelSkipCode = 16;

// Wraps a request so that the manager lookup itself counts as a pass or a failure. expect only
// records the result, so the pointer is tested again before use.
ScriptRunner::Action onAdsManager(std::function<void(AdsManager&)> request) {
    return [request](ScriptContext& c) {
        AdsManager* ads = AdsManager::Instance.get();
        c.expect(ads != nullptr, "an ad manager", "none");
        if (ads) request(*ads);
    };
}

}  // namespace

void addScreenStandInCommands(ScriptRunner& runner) {
    // The main menu's requests are its real buttons' (menu placements, back buttons, its
    // rewarded offers); these stand in for the screens of a run that are not built yet.
    runner.addCommand("screen placement", [](ScriptArgs& args) {
        const int value = static_cast<int>(args.integer("VALUE", 2, 4));
        const int index = static_cast<int>(args.integer("INDEX", 0, kMaxArgument));
        return onAdsManager(
            [value, index](AdsManager& ads) { ads.showInterstitialAd(value, index); });
    });
    runner.addCommand("screen timed", [](ScriptArgs& args) {
        const int value = static_cast<int>(args.integer("VALUE", 2, 2));
        return onAdsManager([value](AdsManager& ads) { ads.showInterstitialAd_WithTimer(value); });
    });
    runner.addCommand("screen rewarded", [](ScriptArgs& args) {
        const int code = static_cast<int>(args.integer("CODE", 0, kMaxArgument));
        // Codes 1 and 16 stop the script at load, while 15 or 17 goes through.
        if (code == kMenuCoinsCode || code == kLevelSkipCode) {
            throw ScriptError("screen rewarded: code " + std::to_string(code) +
                              " is the main menu's offer: tap its button");
        }
        return onAdsManager([code](AdsManager& ads) {
            // Set before the request, so the code is in place when the ad is asked for.
            AdsManager::rewardType = code;
            ads.ShowRewardedAd();
        });
    });
    runner.addCommand("screen levelstart", [](ScriptArgs&) {
        return onAdsManager([](AdsManager& ads) {
            ads.isTutorial = false;
            ads.HideLargeBanner();
            ads.ShowSmallBanner(2);
            ads.setTimeGameplay();
        });
    });
}

}  // namespace nm
