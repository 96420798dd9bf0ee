/*
 * Simulates an ad network that answers from another thread. Calls are reported at once, results
 * are scheduled with `sim_.at`, and the scheduled step reports the event before it passes the
 * caller's completion to the worker. Both full-screen formats go through `loadFullScreen`, which
 * needs a successful `initialize` first. Banners are only registered here; `syncScreen` later
 * carries their state to the screen. `mutex_` guards the initialized flag, the banner ids and the
 * banner list, and scheduled callbacks need this object to outlive them.
 */
#include "ads/sdk/SimulatedSecondNetworkSdk.h"

#include <cmath>

#include "ads/sdk/SimulatedAdErrors.h"
#include "ads/sdk/SimulatedFullScreenAd.h"

namespace nm {
namespace {

const std::string kNetwork(AdSdkRecord::kSecondNetwork);

// Writes name:state pairs with the state as its enum number, such as "a:1,b:0" for two adapters.
// No adapters give an empty text, which the caller keeps apart from "no status".
std::string adapterList(const InitializationStatus& status) {
    std::string text;
    for (const auto& [name, state] : status.adapters) {
        if (!text.empty()) text += ",";
        text += name + ":" + std::to_string(static_cast<int>(state));
    }
    return text;
}

}  // namespace

bool SimulatedSecondNetworkSdk::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void SimulatedSecondNetworkSdk::initialize(InitCompletion onComplete) {
    sim_.reportCall({kNetwork, "initialize", {}});
    const SimulatedSecondNetworkSettings s = sim_.settings().secondNetwork;
    // On a hang the completion is never called and loads stay refused.
    if (s.initHang) return;
    sim_.at(sim_.now() + s.initLatencySeconds, [this, s, done = std::move(onComplete)] {
        std::optional<InitializationStatus> status;
        // Without a status the completion still runs, with an empty optional, but `initialized_`
        // stays false.
        if (s.initStatus) status = InitializationStatus{s.adapters};
        if (status) {
            // The lock covers only the flag and is released before the event is reported.
            std::lock_guard lock(mutex_);
            initialized_ = true;
        }
        sim_.reportEvent({kNetwork,
                          "initializationComplete",
                          {{"adapters", status ? adapterList(*status) : "no status"}}});
        sim_.toWorker([done, status] {
            if (done) done(status);
        });
    });
}

void SimulatedSecondNetworkSdk::runOnMainThread(std::function<void()> action) {
    // Posted before the call is reported, because the record carries whether the queue took the
    // action.
    const bool posted = sim_.postToMainThread(std::move(action));
    sim_.reportCall({kNetwork, "runOnMainThread", {{"posted", posted ? "yes" : "no"}}});
}

void SimulatedSecondNetworkSdk::loadInterstitial(const std::string& adUnitId,
                                                 LoadCompletion onLoaded) {
    loadFullScreen(AdFormat::Interstitial, "loadInterstitial", "interstitial", adUnitId,
                   std::move(onLoaded));
}

void SimulatedSecondNetworkSdk::loadAppOpenAd(const std::string& adUnitId,
                                              LoadCompletion onLoaded) {
    loadFullScreen(AdFormat::AppOpen, "loadAppOpenAd", "appOpenAd", adUnitId, std::move(onLoaded));
}

// `event` is the stem of the event names: "appOpenAd" becomes "appOpenAdLoaded" or
// "appOpenAdLoadFailed".
void SimulatedSecondNetworkSdk::loadFullScreen(AdFormat format, const char* call, const char* event,
                                               const std::string& unit, LoadCompletion done) {
    const double now = sim_.now();
    const std::string failedEvent = std::string(event) + "LoadFailed";
    // Captures by value, since copies of it run from scheduled steps after this function has
    // returned. The completion gets a null ad together with the error.
    auto fail = [this, unit, failedEvent, done](const AdError& error) {
        sim_.reportEvent({kNetwork, failedEvent, {{"unit", unit}, {"error", error.message}}});
        sim_.toWorker([done, error] {
            if (done) done(nullptr, error);
        });
    };
    std::optional<AdError> refused;
    if (unit.empty()) {
        refused = SimulatedAdErrors::emptyUnitId();
    } else if (!initialized()) {
        refused = SimulatedAdErrors::notInitialized();
    }
    if (refused) {
        sim_.reportCall({kNetwork, call, {{"unit", unit}, {"outcome", "refused"}}});
        sim_.at(now, [fail, error = *refused] { fail(error); });
        return;
    }
    const LoadOutcome outcome = sim_.rollLoad(format);
    sim_.reportCall(
        {kNetwork, call, {{"unit", unit}, {"outcome", std::string(loadOutcomeName(outcome))}}});
    if (outcome == LoadOutcome::Hang) return;
    // Turns dollars into whole micros: 0.0125 becomes 12500. Rounding matters because the product
    // may fall just below the whole number, and a plain cast would then lose one micro.
    const AdValue value{std::llround(sim_.rollRevenue(format) * 1e6), "USD"};
    const uint64_t responseId = sim_.nextResponseId();
    const std::string loadedEvent = std::string(event) + "Loaded";
    sim_.at(now + sim_.format(format).latencySeconds,
            [this, format, unit, value, responseId, outcome, loadedEvent, fail, done] {
                if (outcome == LoadOutcome::NoFill) return fail(SimulatedAdErrors::noFill());
                if (outcome == LoadOutcome::Error) return fail(SimulatedAdErrors::loadFailed());
                // Built only once the fill is due. It has to be made as a `shared_ptr`, because
                // the ad calls `shared_from_this` when shown.
                auto ad = std::make_shared<SimulatedFullScreenAd>(sim_, screen_, format, unit,
                                                                  value, responseId);
                sim_.reportEvent({kNetwork, loadedEvent, {{"unit", unit}}});
                // The task owns the ad until it has run; after that the ad lives on only if the
                // completion kept the pointer.
                sim_.toWorker([done, ad] {
                    if (done) done(ad, std::nullopt);
                });
            });
}

std::shared_ptr<BannerView> SimulatedSecondNetworkSdk::createBannerView(const std::string& adUnitId,
                                                                        BannerSize size,
                                                                        BannerPosition position) {
    sim_.reportCall(
        {kNetwork,
         "createBannerView",
         {{"unit", adUnitId},
          {"size", size == BannerSize::Banner ? "banner" : "medium rectangle"},
          {"position", position == BannerPosition::TopRight ? "top right" : "bottom right"}}});
    // One lock covers taking the id and adding the entry, so concurrent calls cannot get the same
    // id or damage the list.
    std::lock_guard lock(mutex_);
    auto view = std::make_shared<SimulatedBannerView>(sim_, *this, nextBannerId_++, adUnitId, size,
                                                      position);
    // The weak pointer leaves the view's lifetime to its users. The id is stored beside it because
    // an expired view can no longer be asked for its own.
    banners_.emplace_back(view->id(), view);
    return view;
}

void SimulatedSecondNetworkSdk::sendAppState(AppState state) {
    sim_.at(sim_.now(), [this, state] {
        sim_.reportEvent(
            {kNetwork, "appStateChanged", {{"state", std::string(appStateName(state))}}});
        sim_.toWorker([this, state] { appStateChanged.fire(state); });
    });
}

// Sorts the banners under the lock and touches the screen after releasing it. Entries whose view
// was released or destroyed leave the list, so each is removed from the screen once.
void SimulatedSecondNetworkSdk::syncScreen() {
    std::vector<std::shared_ptr<SimulatedBannerView>> live;
    std::vector<int> gone;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(banners_, [&](const auto& entry) {
            auto view = entry.second.lock();
            if (view && !view->destroyed()) {
                // Holding a strong pointer keeps the view alive until the screen has been updated
                // below.
                live.push_back(std::move(view));
                return false;
            }
            gone.push_back(entry.first);
            return true;
        });
    }
    for (int id : gone) screen_.removeBanner(id);
    for (const auto& view : live) {
        // Set again on each sync, hidden views included, so changes to a view reach the screen
        // without being tracked.
        screen_.setBanner(view->id(), view->size(), view->position(), view->label(),
                          view->onScreen());
    }
}

}  // namespace nm
