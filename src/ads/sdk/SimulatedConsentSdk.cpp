/*
 * Answers consent requests on the simulation's clock. Each public call is reported at once, while
 * results are scheduled with `sim_.at` and end in `complete`, which reports the event and runs the
 * caller's completion. An info update turns the settings into a status, the form turns Required
 * into Agreed or Refused, and `canRequestAds` reads the result, so an update has to succeed before
 * the form can appear. Scheduled callbacks hold a bare `this`, so this object must outlive them.
 */
#include "ads/sdk/SimulatedConsentSdk.h"

#include "ads/sdk/SimulatedAdErrors.h"

namespace nm {
namespace {

const std::string kNetwork(AdSdkRecord::kConsent);

// Consent errors carry no meaningful code of their own; the text is what gets logged.
constexpr int kConsentErrorCode = 1;

}  // namespace

void SimulatedConsentSdk::complete(const char* event, const Completion& done,
                                   const std::optional<AdError>& error) {
    AdSdkRecord record{kNetwork, event, {}};
    if (error) record.details.emplace_back("error", error->message);
    sim_.reportEvent(std::move(record));
    if (done) done(error);
}

void SimulatedConsentSdk::requestConsentInfoUpdate(Completion onUpdated) {
    sim_.reportCall({kNetwork, "requestConsentInfoUpdate", {}});
    const SimulatedConsentSettings s = sim_.settings().consent;
    sim_.at(sim_.now() + s.latencySeconds, [this, s, done = std::move(onUpdated)] {
        // A failed update leaves the status and form availability as they were; if it was the
        // first one, the status stays Unknown and ads stay disallowed.
        if (!s.updateError.empty()) {
            complete("consentInfoUpdated", done, AdError{kConsentErrorCode, s.updateError});
            return;
        }
        formAvailable_ = s.formAvailable;
        // An answer already given survives later updates. Any other status is worked out afresh,
        // so Required falls back to NotRequired once no form is available.
        if (status_ != Status::Agreed && status_ != Status::Refused) {
            status_ = s.formAvailable ? Status::Required : Status::NotRequired;
        }
        complete("consentInfoUpdated", done, std::nullopt);
    });
}

bool SimulatedConsentSdk::isConsentFormAvailable() const {
    sim_.reportCall(
        {kNetwork, "isConsentFormAvailable", {{"result", formAvailable_ ? "yes" : "no"}}});
    return formAvailable_;
}

void SimulatedConsentSdk::loadAndShowConsentFormIfRequired(Completion onDismissed) {
    const SimulatedConsentSettings s = sim_.settings().consent;
    const bool required = status_ == Status::Required;
    sim_.reportCall({kNetwork,
                     "loadAndShowConsentFormIfRequired",
                     {{"form", required ? "shown" : "not required"}}});
    const double now = sim_.now();
    // Tested before `required`, because the status is still Required while the form is up.
    if (formShowing_) {
        sim_.at(now, [this, done = std::move(onDismissed)] {
            complete("consentFormDismissed", done, SimulatedAdErrors::formShowing());
        });
        return;
    }
    if (!required) {
        sim_.at(now, [this, done = std::move(onDismissed)] {
            complete("consentFormDismissed", done, std::nullopt);
        });
        return;
    }
    // Set now and not in the callback, so a second call before the form closes is refused.
    formShowing_ = true;
    sim_.at(now + s.formSeconds, [this, s, done = std::move(onDismissed)] {
        // Cleared before the completion runs, so the completion may ask for the form again.
        formShowing_ = false;
        switch (s.outcome) {
            case ConsentOutcome::Agree:
                status_ = Status::Agreed;
                complete("consentFormDismissed", done, std::nullopt);
                return;
            case ConsentOutcome::Refuse:
                status_ = Status::Refused;
                complete("consentFormDismissed", done, std::nullopt);
                return;
            // The status stays Required here, so the next call shows the form again.
            case ConsentOutcome::Error:
                complete("consentFormDismissed", done, AdError{kConsentErrorCode, s.formError});
                return;
        }
    });
}

bool SimulatedConsentSdk::canRequestAds() const {
    const bool can = status_ == Status::NotRequired || status_ == Status::Agreed;
    sim_.reportCall({kNetwork, "canRequestAds", {{"result", can ? "yes" : "no"}}});
    return can;
}

}  // namespace nm
