/*
 * Simulates loading and showing mediated ads for two formats over one shared code path. The public
 * methods name their format and call, `load` puts a filled ad into `ready_`, and `show` takes it
 * out and hands it to `present`, after which the screen's close callback leads to `closed`.
 * `events` picks the event set of the format, and each step reports its record before it fires the
 * matching event. Loads are refused until the scheduled end of `initialize`. Scheduled and screen
 * callbacks hold a bare `this`, so this object must outlive them.
 */
#include "ads/sdk/SimulatedMediationSdk.h"

#include <cstdio>

#include "ads/sdk/SimulatedAdErrors.h"
#include "platform/Debug.h"

namespace nm {
namespace {

const std::string kNetwork(AdSdkRecord::kMediation);

// Fixed six decimals keep small amounts visible: 0.0125 becomes "0.012500". `snprintf` cuts the
// text at 31 characters, so the buffer cannot overflow.
std::string money(double dollars) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", dollars);
    return text;
}

const char* formatLabel(AdFormat format) {
    return format == AdFormat::Rewarded ? "REWARDED" : "INTER";
}

}  // namespace

// The result holds references to this object's own events, so firing through it reaches their
// subscribers. The values must follow the field order of `FormatEvents`: loaded, displayed, hidden
// and revenuePaid have the same type, so swapping two of them would still compile.
SimulatedMediationSdk::FormatEvents SimulatedMediationSdk::events(AdFormat format) {
    if (format == AdFormat::Rewarded) {
        return {"rewarded",         rewardedLoaded,        rewardedLoadFailed,
                rewardedDisplayed,  rewardedDisplayFailed, rewardedHidden,
                rewardedRevenuePaid};
    }
    return {"interstitial",         interstitialLoaded,        interstitialLoadFailed,
            interstitialDisplayed,  interstitialDisplayFailed, interstitialHidden,
            interstitialRevenuePaid};
}

// Joins the format's prefix and the event, so "rewarded" and "Hidden" give "rewardedHidden". The
// unit is put ahead of the other details.
void SimulatedMediationSdk::report(AdFormat format, const char* event, const std::string& unit,
                                   AdSdkRecord::Details details) {
    details.insert(details.begin(), {"unit", unit});
    sim_.reportEvent({kNetwork, std::string(events(format).prefix) + event, std::move(details)});
}

void SimulatedMediationSdk::setHasUserConsent(bool hasConsent) {
    // Fill does not depend on consent here; the trace shows what was declared.
    sim_.reportCall({kNetwork, "setHasUserConsent", {{"consent", hasConsent ? "yes" : "no"}}});
}

void SimulatedMediationSdk::initialize() {
    sim_.reportCall({kNetwork, "initialize", {}});
    const SimulatedAdSettings s = sim_.settings();
    // A hang leaves `initialized_` false and fires nothing, so later loads are refused as not
    // initialized.
    if (s.mediationInitHang) return;
    sim_.at(sim_.now() + s.mediationInitLatencySeconds, [this] {
        // Set before the event fires, so a handler can start loading straight away.
        initialized_ = true;
        sim_.reportEvent({kNetwork, "sdkInitialized", {}});
        sdkInitialized.fire();
    });
}

void SimulatedMediationSdk::showMediationDebugger() {
    sim_.reportCall({kNetwork, "showMediationDebugger", {}});
    Debug::log("Mediation debugger: SDK " +
               std::string(initialized_ ? "initialized" : "not initialized") + ", " +
               std::to_string(ready_.size()) + " ads ready");
}

void SimulatedMediationSdk::loadInterstitial(const std::string& adUnitId) {
    load(AdFormat::Interstitial, "loadInterstitial", adUnitId);
}
bool SimulatedMediationSdk::isInterstitialReady(const std::string& adUnitId) const {
    return isReady(AdFormat::Interstitial, "isInterstitialReady", adUnitId);
}
void SimulatedMediationSdk::showInterstitial(const std::string& adUnitId) {
    show(AdFormat::Interstitial, "showInterstitial", adUnitId);
}
void SimulatedMediationSdk::loadRewardedAd(const std::string& adUnitId) {
    load(AdFormat::Rewarded, "loadRewardedAd", adUnitId);
}
bool SimulatedMediationSdk::isRewardedAdReady(const std::string& adUnitId) const {
    return isReady(AdFormat::Rewarded, "isRewardedAdReady", adUnitId);
}
void SimulatedMediationSdk::showRewardedAd(const std::string& adUnitId) {
    show(AdFormat::Rewarded, "showRewardedAd", adUnitId);
}

void SimulatedMediationSdk::load(AdFormat format, const char* call, const std::string& unit) {
    std::optional<AdError> refused;
    // The empty unit is tested first, so it is the error given even when the SDK is not
    // initialized either.
    if (unit.empty()) {
        refused = SimulatedAdErrors::emptyUnitId();
    } else if (!initialized_) {
        refused = SimulatedAdErrors::notInitialized();
    }
    const double now = sim_.now();
    if (refused) {
        sim_.reportCall({kNetwork, call, {{"unit", unit}, {"outcome", "refused"}}});
        // A refusal is scheduled like other results, but at the current time, without the format's
        // latency.
        sim_.at(now, [this, format, unit, error = *refused] {
            report(format, "LoadFailed", unit, {{"error", error.message}});
            events(format).loadFailed.fire(unit, error);
        });
        return;
    }
    // The outcome is drawn at the call, not when the answer is due, so the call's record can
    // already name it.
    const LoadOutcome outcome = sim_.rollLoad(format);
    sim_.reportCall(
        {kNetwork, call, {{"unit", unit}, {"outcome", std::string(loadOutcomeName(outcome))}}});
    // The call record is the only sign of a hung load; neither loaded nor loadFailed follows.
    if (outcome == LoadOutcome::Hang) return;
    // Network and revenue are fixed here and travel with the ad through display, payment and
    // closing. They are rolled for loads that will fail too, though only a fill uses them.
    const MediationAdInfo info{unit, formatLabel(format), sim_.rollNetworkName(),
                               sim_.rollRevenue(format)};
    sim_.at(now + sim_.format(format).latencySeconds, [this, format, unit, info, outcome] {
        if (outcome == LoadOutcome::Fill) {
            // Stored before the event fires, so a handler can show the ad at once. There is one
            // slot per format and unit: a second fill for the same pair replaces the first.
            ready_[{format, unit}] = info;
            report(format, "Loaded", unit, {{"network", info.networkName}});
            events(format).loaded.fire(unit, info);
            return;
        }
        // Fill and Hang are already dealt with, so whatever is not NoFill counts as a load error.
        const AdError error = outcome == LoadOutcome::NoFill ? SimulatedAdErrors::noFill()
                                                             : SimulatedAdErrors::loadFailed();
        report(format, "LoadFailed", unit, {{"error", error.message}});
        events(format).loadFailed.fire(unit, error);
    });
}

bool SimulatedMediationSdk::isReady(AdFormat format, const char* call,
                                    const std::string& unit) const {
    const bool ready = ready_.contains({format, unit});
    sim_.reportCall({kNetwork, call, {{"unit", unit}, {"result", ready ? "yes" : "no"}}});
    return ready;
}

void SimulatedMediationSdk::show(AdFormat format, const char* call, const std::string& unit) {
    sim_.reportCall({kNetwork, call, {{"unit", unit}}});
    const double now = sim_.now();
    auto it = ready_.find({format, unit});
    if (it == ready_.end()) {
        // The failure event needs ad info although no ad was found, so it gets an empty network
        // name and zero revenue.
        const MediationAdInfo info{unit, formatLabel(format), "", 0.0};
        sim_.at(now, [this, format, unit, info] {
            displayFailed(format, unit, SimulatedAdErrors::notReady(), info);
        });
        return;
    }
    // Copied before the erase, which would leave a reference into the map dangling. The ad leaves
    // `ready_` before the failure roll, so a failed display uses it up and the unit must be loaded
    // again.
    const MediationAdInfo info = it->second;
    ready_.erase(it);
    if (sim_.rollDisplayFailure(format)) {
        sim_.at(now, [this, format, unit, info] {
            displayFailed(format, unit, SimulatedAdErrors::displayFailed(), info);
        });
        return;
    }
    sim_.at(now, [this, format, unit, info] { present(format, unit, info); });
}

void SimulatedMediationSdk::present(AdFormat format, const std::string& unit,
                                    const MediationAdInfo& info) {
    const std::string label =
        std::string(format == AdFormat::Rewarded ? "Rewarded" : "Interstitial") + " ad from " +
        info.networkName;
    // The close callback carries its own copies of the format, unit and info, because it runs long
    // after this function has returned.
    const bool shown = screen_.present(
        format, label, sim_.now(), sim_.format(format).showSeconds,
        [this, format, unit, info](bool watchedToEnd) { closed(format, unit, info, watchedToEnd); },
        {});
    // A refused ad gets displayFailed alone: it is neither displayed nor paid, and `closed` is not
    // reached.
    if (!shown) {
        displayFailed(
            format, unit,
            screen_.attached() ? SimulatedAdErrors::screenBusy() : SimulatedAdErrors::noScreen(),
            info);
        return;
    }
    report(format, "Displayed", unit);
    events(format).displayed.fire(unit, info);
    report(format, "RevenuePaid", unit,
           {{"network", info.networkName}, {"revenue", money(info.revenue)}});
    events(format).revenuePaid.fire(unit, info);
}

void SimulatedMediationSdk::closed(AdFormat format, const std::string& unit,
                                   const MediationAdInfo& info, bool watchedToEnd) {
    // The reward comes before hidden, so a hidden handler can already know whether one was earned.
    // A rewarded ad cut short gives only hidden, recorded with watched "no"; an interstitial gives
    // no reward however it ends.
    if (format == AdFormat::Rewarded && watchedToEnd) {
        const MediationReward reward{"reward", 1};
        report(format, "ReceivedReward", unit,
               {{"label", reward.label}, {"amount", std::to_string(reward.amount)}});
        rewardedReceivedReward.fire(unit, reward, info);
    }
    report(format, "Hidden", unit, {{"watched", watchedToEnd ? "yes" : "no"}});
    events(format).hidden.fire(unit, info);
}

// The common end for an ad that was not ready, a rolled display failure and a screen that refused.
void SimulatedMediationSdk::displayFailed(AdFormat format, const std::string& unit,
                                          const AdError& error, const MediationAdInfo& info) {
    report(format, "DisplayFailed", unit, {{"error", error.message}});
    events(format).displayFailed.fire(unit, error, info);
}

}  // namespace nm
