#pragma once

#include <string>

#include "ads/sdk/AdError.h"
#include "ads/sdk/AdValue.h"
#include "ads/sdk/SdkEvent.h"

namespace nm {

// A banner of the second network at a fixed place on screen. A new view is visible until
// hidden; it shows an ad once one has loaded. Events are raised on an SDK thread.
class BannerView {
  public:
    virtual ~BannerView() = default;

    // Loads with a default ad request.
    virtual void loadAd() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
    virtual std::string responseInfo() const = 0;

    SdkEvent<> loaded;
    SdkEvent<AdError> loadFailed;
    SdkEvent<AdValue> paid;
};

}  // namespace nm
