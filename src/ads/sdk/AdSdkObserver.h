#pragma once

#include "ads/sdk/AdSdkRecord.h"

namespace nm {

// Sees every call the game makes into the simulated ad SDKs and every event or callback they
// deliver, in order (the simulator's trace). Always called on the main thread: a call made on
// another thread is reported at the next tick. An event of the second network is reported when
// it is handed to that network's worker thread.
class AdSdkObserver {
  public:
    virtual ~AdSdkObserver() = default;
    virtual void onCall(const AdSdkRecord& call) = 0;
    virtual void onEvent(const AdSdkRecord& event) = 0;
};

}  // namespace nm
