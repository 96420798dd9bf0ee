/*
 * Initialisation and load calls queue their completions, loads per unit id and separately for
 * interstitials and app-open ads. The test's complete and fail methods take the oldest one and run
 * it with a result. One mutex guards the queues and the banner list, and it is released before a
 * completion runs. Ads and banners made here write to this object's call log, so they must not be
 * used after it is gone.
 */
#include "ads/sdk/ScriptedSecondNetworkSdk.h"

namespace nm {

void ScriptedSecondNetworkSdk::initialize(InitCompletion onComplete) {
    calls.record(AdSdkRecord::kSecondNetwork, "initialize");
    std::lock_guard lock(mutex_);
    inits_.push_back(std::move(onComplete));
}

void ScriptedSecondNetworkSdk::runOnMainThread(std::function<void()> action) {
    calls.record(AdSdkRecord::kSecondNetwork, "runOnMainThread");
    mainThread_.post(std::move(action));
}

void ScriptedSecondNetworkSdk::loadInterstitial(const std::string& adUnitId,
                                                LoadCompletion onLoaded) {
    calls.record(AdSdkRecord::kSecondNetwork, "loadInterstitial", {{"unit", adUnitId}});
    std::lock_guard lock(mutex_);
    // The first load of a unit creates its queue; further loads line up behind it, so two loads
    // need two completions.
    interstitialLoads_[adUnitId].push_back(std::move(onLoaded));
}

void ScriptedSecondNetworkSdk::loadAppOpenAd(const std::string& adUnitId, LoadCompletion onLoaded) {
    calls.record(AdSdkRecord::kSecondNetwork, "loadAppOpenAd", {{"unit", adUnitId}});
    std::lock_guard lock(mutex_);
    appOpenLoads_[adUnitId].push_back(std::move(onLoaded));
}

std::shared_ptr<BannerView> ScriptedSecondNetworkSdk::createBannerView(const std::string& adUnitId,
                                                                       BannerSize size,
                                                                       BannerPosition position) {
    calls.record(
        AdSdkRecord::kSecondNetwork, "createBannerView",
        {{"unit", adUnitId},
         {"size", size == BannerSize::Banner ? "banner" : "medium rectangle"},
         {"position", position == BannerPosition::TopRight ? "top right" : "bottom right"}});
    auto view = std::make_shared<ScriptedBannerView>(calls, adUnitId, size, position);
    std::lock_guard lock(mutex_);
    // The list shares ownership with the caller, so a test can still inspect a banner the game has
    // let go.
    banners_.push_back(view);
    return view;
}

bool ScriptedSecondNetworkSdk::completeInit(const std::optional<InitializationStatus>& status) {
    InitCompletion done;
    {
        std::lock_guard lock(mutex_);
        if (inits_.empty()) return false;
        // Moved out under the lock but run after it is released: the completion may start a load,
        // which locks the same mutex, and that mutex is not recursive.
        done = std::move(inits_.front());
        inits_.pop_front();
    }
    if (done) done(status);
    return true;
}

// An empty optional means that no load was held, while an optional holding an empty function means
// a load was held without a callback. Callers test the two separately.
std::optional<SecondNetworkSdk::LoadCompletion> ScriptedSecondNetworkSdk::take(
    Held& held, const std::string& unit) {
    std::lock_guard lock(mutex_);
    auto it = held.find(unit);
    // A drained queue stays in the map. After a unit's only load has completed, find still
    // succeeds and just the empty check reports that nothing is held.
    if (it == held.end() || it->second.empty()) return std::nullopt;
    LoadCompletion done = std::move(it->second.front());
    it->second.pop_front();
    return done;
}

std::shared_ptr<ScriptedFullScreenAd> ScriptedSecondNetworkSdk::complete(Held& held,
                                                                         const char* format,
                                                                         const std::string& unit) {
    auto done = take(held, unit);
    if (!done) return nullptr;
    // Created only once a load has been taken. The completion and the test get the same object, so
    // events the test raises on it reach the handlers the game added.
    auto ad = std::make_shared<ScriptedFullScreenAd>(calls, format, unit);
    if (*done) (*done)(ad, std::nullopt);
    return ad;
}

bool ScriptedSecondNetworkSdk::fail(Held& held, const std::string& unit, const AdError& error) {
    auto done = take(held, unit);
    if (!done) return false;
    // Failure passes a null ad with the error, where success passes an ad and no error.
    if (*done) (*done)(nullptr, error);
    return true;
}

std::shared_ptr<ScriptedFullScreenAd> ScriptedSecondNetworkSdk::completeInterstitialLoad(
    const std::string& unit) {
    return complete(interstitialLoads_, "interstitial", unit);
}

bool ScriptedSecondNetworkSdk::failInterstitialLoad(const std::string& unit, const AdError& error) {
    return fail(interstitialLoads_, unit, error);
}

std::shared_ptr<ScriptedFullScreenAd> ScriptedSecondNetworkSdk::completeAppOpenLoad(
    const std::string& unit) {
    return complete(appOpenLoads_, "appopen", unit);
}

bool ScriptedSecondNetworkSdk::failAppOpenLoad(const std::string& unit, const AdError& error) {
    return fail(appOpenLoads_, unit, error);
}

size_t ScriptedSecondNetworkSdk::pendingInterstitialLoads(const std::string& unit) const {
    std::lock_guard lock(mutex_);
    // Looks up with find, so asking about an unknown unit gives 0 and adds no queue.
    auto it = interstitialLoads_.find(unit);
    return it == interstitialLoads_.end() ? 0 : it->second.size();
}

size_t ScriptedSecondNetworkSdk::pendingAppOpenLoads(const std::string& unit) const {
    std::lock_guard lock(mutex_);
    auto it = appOpenLoads_.find(unit);
    return it == appOpenLoads_.end() ? 0 : it->second.size();
}

std::vector<std::shared_ptr<ScriptedBannerView>> ScriptedSecondNetworkSdk::banners() const {
    std::lock_guard lock(mutex_);
    // Returns a copy of the list, so the caller can walk it without the lock while new banners are
    // added; the views themselves are shared.
    return banners_;
}

}  // namespace nm
