#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "ads/sdk/AdSimulation.h"
#include "ads/sdk/BannerView.h"
#include "ads/sdk/SecondNetworkSdk.h"

namespace nm {

class SimulatedSecondNetworkSdk;

// A banner view of the simulated second network. It is on screen while it holds a loaded ad, is
// not hidden and not destroyed; the network keeps its screen object in step. Events are reported
// on the main thread and raised on the worker thread. Must not be used after its network is gone.
class SimulatedBannerView : public BannerView,
                            public std::enable_shared_from_this<SimulatedBannerView> {
  public:
    SimulatedBannerView(AdSimulation& sim, const SimulatedSecondNetworkSdk& network, int id,
                        std::string unit, BannerSize size, BannerPosition position);

    void loadAd() override;
    void show() override;
    void hide() override;
    void destroy() override;
    std::string responseInfo() const override;

    int id() const { return id_; }
    BannerSize size() const { return size_; }
    BannerPosition position() const { return position_; }
    bool destroyed() const;
    bool onScreen() const;
    std::string label() const;

  private:
    using Raise = std::function<void(SimulatedBannerView&)>;

    void answer(LoadOutcome outcome, AdValue value, uint64_t responseId);
    void deliver(const char* event, AdSdkRecord::Details details, Raise raise);
    void reportCall(const char* call, AdSdkRecord::Details details = {}) const;

    AdSimulation& sim_;
    const SimulatedSecondNetworkSdk& network_;
    const int id_;
    const std::string unit_;
    const BannerSize size_;
    const BannerPosition position_;
    mutable std::mutex mutex_;
    bool loaded_ = false;
    bool visible_ = true;
    bool destroyed_ = false;
    uint64_t responseId_ = 0;
};

}  // namespace nm
