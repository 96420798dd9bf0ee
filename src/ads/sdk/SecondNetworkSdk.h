#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/sdk/AdError.h"
#include "ads/sdk/BannerView.h"
#include "ads/sdk/FullScreenAd.h"
#include "ads/sdk/SdkEvent.h"

namespace nm {

enum class AppState { Foreground, Background };

inline std::string_view appStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

enum class AdapterState { NotReady = 0, Ready = 1 };

struct InitializationStatus {
    std::map<std::string, AdapterState> adapters;  // by adapter name
};

enum class BannerSize {
    Banner,           // 320 x 50
    MediumRectangle,  // 300 x 250
};

enum class BannerPosition { TopRight, BottomRight };

// The second ad network SDK: interstitials, app-open ads and banners. Every completion and
// event is called on an SDK thread, never the main thread; `runOnMainThread` is the SDK's own way
// back. Operations may be called from any thread.
class SecondNetworkSdk {
  public:
    // Without a status the initialisation did not happen and may be tried again.
    using InitCompletion = std::function<void(const std::optional<InitializationStatus>& status)>;
    // Exactly one of `ad` and `error` is set.
    using LoadCompletion = std::function<void(const std::shared_ptr<FullScreenAd>& ad,
                                              const std::optional<AdError>& error)>;

    virtual ~SecondNetworkSdk() = default;

    virtual void initialize(InitCompletion onComplete) = 0;
    // Runs `action` on the main thread during the next frame.
    virtual void runOnMainThread(std::function<void()> action) = 0;

    // Loads with a default ad request.
    virtual void loadInterstitial(const std::string& adUnitId, LoadCompletion onLoaded) = 0;
    virtual void loadAppOpenAd(const std::string& adUnitId, LoadCompletion onLoaded) = 0;
    virtual std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId,
                                                         BannerSize size,
                                                         BannerPosition position) = 0;

    // The app going to the background and coming back, once per change.
    SdkEvent<AppState> appStateChanged;
};

}  // namespace nm
