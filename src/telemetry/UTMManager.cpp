/*
 * Decides at scene start whether the promotion panel is visible, then opens store links or hides
 * the panel on request.
 */
#include "telemetry/UTMManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "telemetry/StoreLink.h"

namespace nm {

// Static, so a scene reload that builds a new component still finds it set.
bool UTMManager::hasShown = false;

void UTMManager::start() {
    // Hidden first, so the early return below leaves the panel closed.
    if (CrossPromotionPanel) CrossPromotionPanel->setActive(false);
    if (isShowOnce) {
        if (hasShown) return;
        hasShown = true;
    }
    if (CrossPromotionPanel) CrossPromotionPanel->setActive(true);
}

void UTMManager::UTM(const std::string& CossPromoPackageName) {
    Device& device = engine().device();
    device.openURL(storeLink(CossPromoPackageName, device.facts().appIdentifier));
}

void UTMManager::CloseUTMCrossPromotion() {
    if (CrossPromotionPanel) CrossPromotionPanel->setActive(false);
}

}  // namespace nm
