#pragma once

#include <atomic>
#include <string>

#include "ads/sdk/AdSdkCallLog.h"
#include "ads/sdk/FullScreenAd.h"

namespace nm {

// A second-network interstitial or app-open ad for tests. Its calls go to its network's log; the
// test raises its events through the public events, from whichever thread it likes. A shown ad
// can no longer be shown, as with the real SDK.
class ScriptedFullScreenAd : public FullScreenAd {
  public:
    // `log` must outlive the ad.
    ScriptedFullScreenAd(AdSdkCallLog& log, std::string format, std::string unit);

    bool canShowAd() const override;
    void show() override;
    void destroy() override;
    std::string responseInfo() const override;

    void setShowable(bool showable) { showable_ = showable; }
    int showCount() const { return shows_; }
    bool destroyed() const { return destroyed_; }

  private:
    void record(std::string call) const;

    AdSdkCallLog& log_;
    const std::string format_;
    const std::string unit_;
    std::atomic<bool> showable_{true};
    std::atomic<int> shows_{0};
    std::atomic<bool> destroyed_{false};
};

}  // namespace nm
