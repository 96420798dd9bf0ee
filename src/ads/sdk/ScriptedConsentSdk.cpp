/*
 * Requests park their completion in one of two queues, updates and forms, and the test later runs
 * them oldest first through a shared helper. Queries are logged and answered from public fields.
 * The queues have no lock, so requesting and completing must not overlap on different threads.
 */
#include "ads/sdk/ScriptedConsentSdk.h"

namespace nm {

void ScriptedConsentSdk::requestConsentInfoUpdate(Completion onUpdated) {
    calls.record(AdSdkRecord::kConsent, "requestConsentInfoUpdate");
    updates_.push_back(std::move(onUpdated));
}

bool ScriptedConsentSdk::isConsentFormAvailable() const {
    calls.record(AdSdkRecord::kConsent, "isConsentFormAvailable");
    return formAvailable;
}

void ScriptedConsentSdk::loadAndShowConsentFormIfRequired(Completion onDismissed) {
    calls.record(AdSdkRecord::kConsent, "loadAndShowConsentFormIfRequired");
    forms_.push_back(std::move(onDismissed));
}

bool ScriptedConsentSdk::canRequestAds() const {
    calls.record(AdSdkRecord::kConsent, "canRequestAds");
    return adsAllowed;
}

bool ScriptedConsentSdk::completeInfoUpdate(const std::optional<AdError>& error) {
    return runOldest(updates_, error);
}

bool ScriptedConsentSdk::dismissForm(const std::optional<AdError>& error) {
    return runOldest(forms_, error);
}

bool ScriptedConsentSdk::runOldest(std::deque<Completion>& held,
                                   const std::optional<AdError>& error) {
    if (held.empty()) return false;
    // Removed before it runs, so a completion may request again: with one held, the new request is
    // the only one pending afterwards.
    Completion done = std::move(held.front());
    held.pop_front();
    if (done) done(error);
    return true;
}

}  // namespace nm
