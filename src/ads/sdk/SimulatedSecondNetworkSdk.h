#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ads/sdk/AdScreen.h"
#include "ads/sdk/AdSimulation.h"
#include "ads/sdk/SecondNetworkSdk.h"
#include "ads/sdk/SimulatedBannerView.h"

namespace nm {

// A second ad network whose completions and events come from a worker thread, as a real SDK's
// do, and whose main-thread executor is the engine's main-thread queue. Loads answer after the
// format's latency with the seeded outcomes of the settings; loads before the initialisation has
// completed fail.
class SimulatedSecondNetworkSdk : public SecondNetworkSdk {
  public:
    SimulatedSecondNetworkSdk(AdSimulation& sim, AdScreen& screen) : sim_(sim), screen_(screen) {}

    void initialize(InitCompletion onComplete) override;
    void runOnMainThread(std::function<void()> action) override;
    void loadInterstitial(const std::string& adUnitId, LoadCompletion onLoaded) override;
    void loadAppOpenAd(const std::string& adUnitId, LoadCompletion onLoaded) override;
    std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, BannerSize size,
                                                 BannerPosition position) override;

    bool initialized() const;
    // The platform's background and foreground notifications, raised on the worker thread.
    void sendAppState(AppState state);
    // Brings the banner objects on screen in step with their views. Main thread.
    void syncScreen();

  private:
    void loadFullScreen(AdFormat format, const char* call, const char* event,
                        const std::string& unit, LoadCompletion done);

    AdSimulation& sim_;
    AdScreen& screen_;
    mutable std::mutex mutex_;
    bool initialized_ = false;
    int nextBannerId_ = 1;
    std::vector<std::pair<int, std::weak_ptr<SimulatedBannerView>>> banners_;
};

}  // namespace nm
