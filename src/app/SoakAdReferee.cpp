/*
 * Judges a soak session's ads from SDK calls and events, the grants that ran and changes of the
 * network. One flag marks a grant still waiting for its show, and a list holds the ad units still
 * expected to load, each with the game time its wait began. Faults gather between steps until
 * check() adds its own, hands them all over and starts afresh.
 */
#include "app/SoakAdReferee.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "ads/sdk/MediationSdk.h"
#include "platform/Engine.h"
#include "profile/PrefKeys.h"
#include "telemetry/RemoteConfigManager.h"

namespace nm {

SoakAdReferee::SoakAdReferee(Engine& engine, MediationSdk& mediation)
    : engine_(engine), mediation_(mediation) {}

double SoakAdReferee::gameTime() const {
    return engine_.time().gameTime;
}

void SoakAdReferee::onCall(const AdSdkRecord& call) {
    // Any full-screen show settles the open grant, an interstitial as well as a rewarded ad.
    if (call.name == "showInterstitial" || call.name == "showRewardedAd" ||
        call.name == "FullScreenAd.show") {
        payUnshown_ = false;
        ++shows_;
    }
    if (call.network == AdSdkRecord::kMediation &&
        (call.name == "loadInterstitial" || call.name == "loadRewardedAd")) {
        loading(call.detail("unit"));
    }
}

// A request made before the network went may still bring the ad.
void SoakAdReferee::onEvent(const AdSdkRecord& event) {
    if (event.network == AdSdkRecord::kMediation &&
        (event.name == "interstitialLoaded" || event.name == "rewardedLoaded")) {
        loading(event.detail("unit"));
    }
}

// Ends each wait for this unit; a unit nobody waits for changes nothing.
void SoakAdReferee::loading(const std::string& unit) {
    std::erase_if(waits_, [&unit](const Wait& w) { return w.unit == unit; });
}

// A show has to follow before the next grant or the next check(). Grant, show, grant, show adds no
// fault; grant, grant adds one at the second.
void SoakAdReferee::paid(int code) {
    ++grants_;
    if (payUnshown_) {
        faults_.push_back("reward code " + std::to_string(code) +
                          " paid twice for one ad at game time " + std::to_string(gameTime()));
    }
    payUnshown_ = true;
}

void SoakAdReferee::networkChanged(bool online) {
    // Waits start afresh at each change, so time offline is not held against a slot: back at 100,
    // gone at 150 and back at 300, the limit runs from 300.
    waits_.clear();
    const AdsManager* ads = AdsManager::Instance.get();
    const RemoteConfigManager* config = RemoteConfigManager::instance.get();
    // Before the mediation SDK is up no slot loads; its start-up has a watchdog of its own.
    if (!online || !ads || !config || !AdsManager::IsInitialize2) return;
    const bool adsRemoved = engine_.prefs().getInt(PrefKeys::ADSUNLOCK_PP, 0) == 1;
    // Removed ads end the wait for interstitials only; the rewarded slot below is still expected
    // to load.
    if (config->interNetwork == "1" && !adsRemoved) {
        waitFor(ads->InterstitialAdUnitId, ads->maxInterLoaded_1);
        waitFor(ads->InterstitialAdUnitId_2, ads->maxInterLoaded_2);
    }
    if (config->rewardNetwork == "1") {
        waitFor(ads->RewardedAdUnitId, mediation_.isRewardedAdReady(ads->RewardedAdUnitId));
    }
}

void SoakAdReferee::waitFor(const std::string& unit, bool loaded) {
    if (!loaded) waits_.push_back({unit, gameTime()});
}

int SoakAdReferee::check(std::vector<std::string>& faults) {
    if (payUnshown_) {
        faults_.push_back("a reward paid with no ad shown at game time " +
                          std::to_string(gameTime()));
        payUnshown_ = false;
    }
    // Counted before the loop erases any: two open waits make three checks, the grant rule being
    // the first.
    const int checks = 1 + static_cast<int>(waits_.size());
    for (auto it = waits_.begin(); it != waits_.end();) {
        // The limit itself still passes: a wait since 300 is kept at 420 and becomes a fault just
        // after.
        if (gameTime() - it->since <= kReloadLimit) {
            ++it;
            continue;
        }
        faults_.push_back("ad unit " + it->unit + " did not load again within " +
                          std::to_string(static_cast<int>(kReloadLimit)) +
                          " s of the network's return at game time " + std::to_string(it->since));
        // Erased once reported, so a slot gives one fault for each return of the network and not
        // one at every step.
        it = waits_.erase(it);
    }
    faults.insert(faults.end(), faults_.begin(), faults_.end());
    faults_.clear();
    return checks;
}

}  // namespace nm
