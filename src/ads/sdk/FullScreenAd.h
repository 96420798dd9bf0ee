#pragma once

#include <string>

#include "ads/sdk/AdError.h"
#include "ads/sdk/AdValue.h"
#include "ads/sdk/SdkEvent.h"

namespace nm {

// A loaded interstitial or app-open ad of the second network. The SDK keeps delivering its
// events until `destroy`; every event is raised on an SDK thread, not the main thread. A shown
// ad cannot be shown again.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;

    virtual bool canShowAd() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
    virtual std::string responseInfo() const = 0;

    SdkEvent<AdValue> paid;
    SdkEvent<> impressionRecorded;
    SdkEvent<> clicked;
    SdkEvent<> fullScreenContentOpened;
    SdkEvent<> fullScreenContentClosed;
    SdkEvent<AdError> fullScreenContentFailed;
};

}  // namespace nm
