#pragma once

#include <functional>
#include <optional>

#include "ads/sdk/AdError.h"

namespace nm {

// The consent SDK: asks the player for consent where the law requires it. Completions are
// called on the main thread.
class ConsentSdk {
  public:
    using Completion = std::function<void(const std::optional<AdError>& formError)>;

    virtual ~ConsentSdk() = default;

    // Refreshes the consent information with default request parameters.
    virtual void requestConsentInfoUpdate(Completion onUpdated) = 0;
    // Whether a consent form can be shown, as of the last information update.
    virtual bool isConsentFormAvailable() const = 0;
    // Shows the form when consent is still required; `onDismissed` runs when the player has
    // answered (at once when no form was needed).
    virtual void loadAndShowConsentFormIfRequired(Completion onDismissed) = 0;
    virtual bool canRequestAds() const = 0;
};

}  // namespace nm
