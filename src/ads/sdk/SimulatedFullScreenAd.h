#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "ads/sdk/AdFormat.h"
#include "ads/sdk/AdScreen.h"
#include "ads/sdk/AdSimulation.h"
#include "ads/sdk/FullScreenAd.h"

namespace nm {

// A loaded interstitial or app-open ad of the simulated second network. Its events are reported
// on the main thread and raised on the worker thread; a destroyed ad raises nothing more. Must
// not be used after the simulation that made it is gone.
class SimulatedFullScreenAd : public FullScreenAd,
                              public std::enable_shared_from_this<SimulatedFullScreenAd> {
  public:
    SimulatedFullScreenAd(AdSimulation& sim, AdScreen& screen, AdFormat format, std::string unit,
                          AdValue value, uint64_t responseId);

    bool canShowAd() const override;
    void show() override;
    void destroy() override;
    std::string responseInfo() const override;

  private:
    using Raise = std::function<void(SimulatedFullScreenAd&)>;

    void present();
    void fail(const AdError& error);
    void deliver(const char* event, AdSdkRecord::Details details, Raise raise);
    void reportCall(const char* call, AdSdkRecord::Details details = {}) const;
    bool destroyed() const;

    AdSimulation& sim_;
    AdScreen& screen_;
    const AdFormat format_;
    const std::string unit_;
    const AdValue value_;
    const uint64_t responseId_;
    mutable std::mutex mutex_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace nm
