/*
 * Saves the ad manager's panels before replacing them, and skips any panel this scene hasn't set.
 */
#include "menu/AdsPanelLender.h"

#include "ads/AdsManager.h"

namespace nm {

void AdsPanelLender::awake() {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return;
    ownSpinPanel_ = ads->dailyspinpanel;
    ownRewardsPanel_ = ads->dailyrewardspanel;
    if (dailyspinpanel) ads->dailyspinpanel = dailyspinpanel;
    if (dailyrewardspanel) ads->dailyrewardspanel = dailyrewardspanel;
    lent_ = true;
}

void AdsPanelLender::onDestroy() {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads || !lent_) return;
    // Restored only if still ours: a lender that has replaced the panel since then keeps its own.
    if (ads->dailyspinpanel == dailyspinpanel) ads->dailyspinpanel = ownSpinPanel_;
    if (ads->dailyrewardspanel == dailyrewardspanel) ads->dailyrewardspanel = ownRewardsPanel_;
}

}  // namespace nm
