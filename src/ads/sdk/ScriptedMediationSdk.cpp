/*
 * Game calls are logged and raise no event themselves; the test answers them through the complete
 * and fail methods, which update readiness and then fire the matching event. Loads, shows and the
 * test's own setters meet in one set of ready units, which the readiness queries read. That set
 * has no lock, so calls and completions belong on one thread.
 */
#include "ads/sdk/ScriptedMediationSdk.h"

namespace nm {

void ScriptedMediationSdk::record(std::string name, const std::string& unit) const {
    calls.record(AdSdkRecord::kMediation, std::move(name), {{"unit", unit}});
}

// Readiness is membership in the set, so setting the same state twice changes nothing. The kind is
// part of the key: one unit id can be ready as an interstitial and not as a rewarded ad.
void ScriptedMediationSdk::setReady(Kind kind, const std::string& unit, bool ready) {
    if (ready) {
        ready_.insert({kind, unit});
    } else {
        ready_.erase({kind, unit});
    }
}

void ScriptedMediationSdk::setHasUserConsent(bool hasConsent) {
    calls.record(AdSdkRecord::kMediation, "setHasUserConsent",
                 {{"consent", hasConsent ? "yes" : "no"}});
    hasUserConsent_ = hasConsent;
}

void ScriptedMediationSdk::initialize() {
    calls.record(AdSdkRecord::kMediation, "initialize");
}

void ScriptedMediationSdk::showMediationDebugger() {
    calls.record(AdSdkRecord::kMediation, "showMediationDebugger");
}

// Leaves readiness as it was; a unit becomes ready when the test completes the load.
void ScriptedMediationSdk::loadInterstitial(const std::string& adUnitId) {
    record("loadInterstitial", adUnitId);
}

bool ScriptedMediationSdk::isInterstitialReady(const std::string& adUnitId) const {
    record("isInterstitialReady", adUnitId);
    return ready_.contains({Kind::Interstitial, adUnitId});
}

void ScriptedMediationSdk::showInterstitial(const std::string& adUnitId) {
    record("showInterstitial", adUnitId);
    // Cleared even if the unit was not ready, and no display event follows until the test fires
    // one.
    setReady(Kind::Interstitial, adUnitId, false);
}

void ScriptedMediationSdk::loadRewardedAd(const std::string& adUnitId) {
    record("loadRewardedAd", adUnitId);
}

bool ScriptedMediationSdk::isRewardedAdReady(const std::string& adUnitId) const {
    record("isRewardedAdReady", adUnitId);
    return ready_.contains({Kind::Rewarded, adUnitId});
}

void ScriptedMediationSdk::showRewardedAd(const std::string& adUnitId) {
    record("showRewardedAd", adUnitId);
    setReady(Kind::Rewarded, adUnitId, false);
}

void ScriptedMediationSdk::setInterstitialReady(const std::string& unit, bool ready) {
    setReady(Kind::Interstitial, unit, ready);
}

void ScriptedMediationSdk::setRewardedReady(const std::string& unit, bool ready) {
    setReady(Kind::Rewarded, unit, ready);
}

void ScriptedMediationSdk::completeInit() {
    sdkInitialized.fire();
}

void ScriptedMediationSdk::completeInterstitialLoad(const std::string& unit) {
    // Readiness is set before the event so that a handler asking for it sees true. A handler may
    // also show the ad at once, which clears readiness again; setting it after the event would
    // leave a used ad marked as ready.
    setReady(Kind::Interstitial, unit, true);
    interstitialLoaded.fire(unit, interstitialInfo(unit));
}

void ScriptedMediationSdk::failInterstitialLoad(const std::string& unit, const AdError& error) {
    setReady(Kind::Interstitial, unit, false);
    interstitialLoadFailed.fire(unit, error);
}

void ScriptedMediationSdk::completeRewardedLoad(const std::string& unit) {
    setReady(Kind::Rewarded, unit, true);
    rewardedLoaded.fire(unit, rewardedInfo(unit));
}

void ScriptedMediationSdk::failRewardedLoad(const std::string& unit, const AdError& error) {
    // A failed load also clears readiness left over from an earlier load of the unit.
    setReady(Kind::Rewarded, unit, false);
    rewardedLoadFailed.fire(unit, error);
}

MediationAdInfo ScriptedMediationSdk::interstitialInfo(const std::string& unit, double revenue) {
    return {unit, "INTER", "ScriptedNetwork", revenue};
}

MediationAdInfo ScriptedMediationSdk::rewardedInfo(const std::string& unit, double revenue) {
    return {unit, "REWARDED", "ScriptedNetwork", revenue};
}

}  // namespace nm
