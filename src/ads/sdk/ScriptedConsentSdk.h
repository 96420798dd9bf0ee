#pragma once

#include <cstddef>
#include <deque>

#include "ads/sdk/AdSdkCallLog.h"
#include "ads/sdk/ConsentSdk.h"

namespace nm {

// A consent SDK for tests: the test sets the answers of the queries and decides when and how each
// update and each form completes. Completions run on the thread that completes them.
class ScriptedConsentSdk : public ConsentSdk {
  public:
    bool formAvailable = false;  // the answer of isConsentFormAvailable
    bool adsAllowed = true;      // the answer of canRequestAds

    // Held until the test completes it.
    void requestConsentInfoUpdate(Completion onUpdated) override;
    bool isConsentFormAvailable() const override;
    // Held until the test dismisses the form.
    void loadAndShowConsentFormIfRequired(Completion onDismissed) override;
    bool canRequestAds() const override;

    // Runs the oldest held completion; false when none is held.
    bool completeInfoUpdate(const std::optional<AdError>& error = std::nullopt);
    bool dismissForm(const std::optional<AdError>& error = std::nullopt);
    size_t pendingInfoUpdates() const { return updates_.size(); }
    size_t pendingForms() const { return forms_.size(); }

    mutable AdSdkCallLog calls;

  private:
    static bool runOldest(std::deque<Completion>& held, const std::optional<AdError>& error);

    std::deque<Completion> updates_;
    std::deque<Completion> forms_;
};

}  // namespace nm
