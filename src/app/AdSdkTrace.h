#pragma once

#include "ads/sdk/AdSdkObserver.h"

namespace nm {

class SimulatedAdNetworks;

// Writes every call into the simulated ad SDKs and every event out of them to the trace, as
// "ad_sdk" lines with "direction" (call or event), "network", "name" and the record's details.
// Observes the networks while alive.
class AdSdkTrace : public AdSdkObserver {
  public:
    explicit AdSdkTrace(SimulatedAdNetworks& networks);
    ~AdSdkTrace() override;
    AdSdkTrace(const AdSdkTrace&) = delete;
    AdSdkTrace& operator=(const AdSdkTrace&) = delete;

    void onCall(const AdSdkRecord& call) override;
    void onEvent(const AdSdkRecord& event) override;

  private:
    SimulatedAdNetworks& networks_;
};

}  // namespace nm
