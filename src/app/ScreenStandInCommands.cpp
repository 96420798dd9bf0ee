#include "app/ScreenStandInCommands.h"

#include <functional>

#include "ads/AdsManager.h"
#include "app/ScriptRunner.h"

namespace nm {
namespace {

constexpr long long kMaxArgument = 1'000;

ScriptRunner::Action onAdsManager(std::function<void(AdsManager&)> request) {
    return [request](ScriptContext& c) {
        AdsManager* ads = AdsManager::Instance.get();
        c.expect(ads != nullptr, "an ad manager", "none");
        if (ads) request(*ads);
    };
}

}  // namespace

void addScreenStandInCommands(ScriptRunner& runner) {
    runner.addCommand("screen placement", [](ScriptArgs& args) {
        const int value = static_cast<int>(args.integer("VALUE", 1, 4));
        const int index = static_cast<int>(args.integer("INDEX", 0, kMaxArgument));
        return onAdsManager(
            [value, index](AdsManager& ads) { ads.showInterstitialAd(value, index); });
    });
    runner.addCommand("screen timed", [](ScriptArgs& args) {
        const int value = static_cast<int>(args.integer("VALUE", 1, 2));
        return onAdsManager([value](AdsManager& ads) { ads.showInterstitialAd_WithTimer(value); });
    });
    runner.addCommand("screen rewarded", [](ScriptArgs& args) {
        const int code = static_cast<int>(args.integer("CODE", 0, kMaxArgument));
        return onAdsManager([code](AdsManager& ads) {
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
