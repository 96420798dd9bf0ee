#pragma once

#include "ads/sdk/AdSimulation.h"
#include "ads/sdk/ConsentSdk.h"

namespace nm {

// A consent SDK whose form is available or not and whose player answers as the settings say,
// after `formSeconds` of real time. Consent once given or refused is not asked again. Main
// thread only.
class SimulatedConsentSdk : public ConsentSdk {
  public:
    explicit SimulatedConsentSdk(AdSimulation& sim) : sim_(sim) {}

    void requestConsentInfoUpdate(Completion onUpdated) override;
    bool isConsentFormAvailable() const override;
    void loadAndShowConsentFormIfRequired(Completion onDismissed) override;
    bool canRequestAds() const override;

  private:
    enum class Status { Unknown, NotRequired, Required, Agreed, Refused };

    void complete(const char* event, const Completion& done, const std::optional<AdError>& error);

    AdSimulation& sim_;
    Status status_ = Status::Unknown;
    bool formAvailable_ = false;
    bool formShowing_ = false;
};

}  // namespace nm
