/*
 * Passes the menu's ad requests to the ad manager through its instance slot. Each function builds
 * a text naming the call with its arguments and a lambda that makes the call, and hands both to
 * one helper. The reward code is the one piece of state set here: it is stored on the ad manager
 * and stays there for a later repeat.
 */
#include "menu/MenuAds.h"

#include <initializer_list>
#include <string>

#include "ads/AdsManager.h"

namespace nm::menuads {
namespace {

template <class Fn>
void ads(const std::string& action, Fn&& fn) {
    AdsManager::Instance.call(action, std::forward<Fn>(fn));
}

// Builds the argument part of the logged name: {1, 2} gives "(1, 2)", and an empty list gives
// "()".
std::string args(std::initializer_list<int> values) {
    std::string text;
    for (int v : values) text += (text.empty() ? "" : ", ") + std::to_string(v);
    return "(" + text + ")";
}

}  // namespace

void interstitial(int value, int placement) {
    ads("showInterstitialAd" + args({value, placement}),
        [value, placement](AdsManager& a) { a.showInterstitialAd(value, placement); });
}

void timedInterstitial(int value) {
    ads("showInterstitialAd_WithTimer" + args({value}),
        [value](AdsManager& a) { a.showInterstitialAd_WithTimer(value); });
}

void showSmallBanner() {
    ads("ShowSmallBanner(1)", [](AdsManager& a) { a.ShowSmallBanner(1); });
}

void hideSmallBanner() {
    ads("HideSmallBanner()", [](AdsManager& a) { a.HideSmallBanner(); });
}

void showLargeBanner() {
    ads("ShowLargeBanner(1)", [](AdsManager& a) { a.ShowLargeBanner(1); });
}

void hideLargeBanner() {
    ads("HideLargeBanner()", [](AdsManager& a) { a.HideLargeBanner(); });
}

void offerRewarded(int code) {
    ads("ShowRewardedAd" + args({code}), [code](AdsManager& a) {
        // Set inside the lambda and before the ad is requested: the grant needs the code at once,
        // and without an ad manager the previous code stays.
        AdsManager::rewardType = code;
        a.ShowRewardedAd();
    });
}

void repeatRewarded() {
    ads("ShowRewardedAd()", [](AdsManager& a) { a.ShowRewardedAd(); });
}

}  // namespace nm::menuads
