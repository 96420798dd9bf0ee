#pragma once

#include <atomic>
#include <string>

#include "ads/sdk/AdSdkCallLog.h"
#include "ads/sdk/BannerView.h"
#include "ads/sdk/SecondNetworkSdk.h"

namespace nm {

// A second-network banner view for tests: it records its calls in its network's log and keeps
// the state the game gave it; the test raises loaded, load failed and paid itself.
class ScriptedBannerView : public BannerView {
  public:
    // `log` must outlive the view.
    ScriptedBannerView(AdSdkCallLog& log, std::string unit, BannerSize size,
                       BannerPosition position);

    void loadAd() override;
    void show() override;
    void hide() override;
    void destroy() override;
    std::string responseInfo() const override;

    const std::string& unit() const { return unit_; }
    BannerSize size() const { return size_; }
    BannerPosition position() const { return position_; }
    bool visible() const { return visible_; }
    bool destroyed() const { return destroyed_; }
    int loadCount() const { return loads_; }

  private:
    void record(std::string call) const;

    AdSdkCallLog& log_;
    const std::string unit_;
    const BannerSize size_;
    const BannerPosition position_;
    std::atomic<bool> visible_{true};
    std::atomic<bool> destroyed_{false};
    std::atomic<int> loads_{0};
};

}  // namespace nm
