#include "ads/AdsManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace nm {

InstanceSlot<AdsManager> AdsManager::Instance{"AdsManager.Instance"};

void AdsManager::awake() {
    if (Instance && !Instance.holds(this)) {
        engine().world().destroy(gameObject());
        return;
    }
    Instance.set(this);
    gameObject().setSurvivesLoads(true);
}

// No ad network is wired into this build yet: requests are accepted and nothing is shown, which
// is what every caller already handles when ads are unavailable.
void AdsManager::showInterstitialAd(int /*value*/, int /*AdPlacementIndex*/) {}
void AdsManager::ShowSmallBanner(int /*index*/) {}
void AdsManager::HideSmallBanner() {}
void AdsManager::ShowLargeBanner(int /*index*/) {}
void AdsManager::HideLargeBanner() {}

}  // namespace nm
