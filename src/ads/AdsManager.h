#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// The app's one ad orchestrator. It keeps a single process-wide instance that survives every
// scene load; screens of all scenes call it through `Instance`.
class AdsManager : public Component {
  public:
    static InstanceSlot<AdsManager> Instance;

    // Placement and banner requests; each returns at once.
    void showInterstitialAd(int value, int AdPlacementIndex);
    void ShowSmallBanner(int index);
    void HideSmallBanner();
    void ShowLargeBanner(int index);
    void HideLargeBanner();

  protected:
    void awake() override;
};

}  // namespace nm
