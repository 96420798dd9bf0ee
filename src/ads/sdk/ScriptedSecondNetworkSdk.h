#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads/sdk/AdSdkCallLog.h"
#include "ads/sdk/ScriptedBannerView.h"
#include "ads/sdk/ScriptedFullScreenAd.h"
#include "ads/sdk/SecondNetworkSdk.h"
#include "platform/MainThreadQueue.h"

namespace nm {

// A second ad network for tests. Initialisation and loads are held until the test completes
// them; completions run on the thread that completes them, so a test that wants the real
// hand-over completes from a thread of its own. `runOnMainThread` posts to the given queue (the
// engine's), as the real executor runs actions in the next frame. Safe to use from any thread.
class ScriptedSecondNetworkSdk : public SecondNetworkSdk {
  public:
    // `mainThread` must outlive the SDK.
    explicit ScriptedSecondNetworkSdk(MainThreadQueue& mainThread) : mainThread_(mainThread) {}

    void initialize(InitCompletion onComplete) override;
    void runOnMainThread(std::function<void()> action) override;
    void loadInterstitial(const std::string& adUnitId, LoadCompletion onLoaded) override;
    void loadAppOpenAd(const std::string& adUnitId, LoadCompletion onLoaded) override;
    std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, BannerSize size,
                                                 BannerPosition position) override;

    // Complete the oldest held call: false / nullptr when none is held (for that unit).
    bool completeInit(const std::optional<InitializationStatus>& status);
    std::shared_ptr<ScriptedFullScreenAd> completeInterstitialLoad(const std::string& unit);
    bool failInterstitialLoad(const std::string& unit, const AdError& error = {3, "No fill"});
    std::shared_ptr<ScriptedFullScreenAd> completeAppOpenLoad(const std::string& unit);
    bool failAppOpenLoad(const std::string& unit, const AdError& error = {3, "No fill"});
    size_t pendingInterstitialLoads(const std::string& unit) const;
    size_t pendingAppOpenLoads(const std::string& unit) const;

    // Every banner view created, oldest first.
    std::vector<std::shared_ptr<ScriptedBannerView>> banners() const;

    AdSdkCallLog calls;

  private:
    using Held = std::map<std::string, std::deque<LoadCompletion>>;

    std::optional<LoadCompletion> take(Held& held, const std::string& unit);
    std::shared_ptr<ScriptedFullScreenAd> complete(Held& held, const char* format,
                                                   const std::string& unit);
    bool fail(Held& held, const std::string& unit, const AdError& error);

    MainThreadQueue& mainThread_;
    mutable std::mutex mutex_;
    std::deque<InitCompletion> inits_;
    Held interstitialLoads_;
    Held appOpenLoads_;
    std::vector<std::shared_ptr<ScriptedBannerView>> banners_;
};

}  // namespace nm
