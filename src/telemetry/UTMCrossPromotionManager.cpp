/*
 * Turns a package name into a store link carrying this game's identifier and has the device open
 * it.
 */
#include "telemetry/UTMCrossPromotionManager.h"

#include "platform/Engine.h"
#include "telemetry/StoreLink.h"

namespace nm {

InstanceSlot<UTMCrossPromotionManager> UTMCrossPromotionManager::instance{
    "UTMCrossPromotionManager.instance"};

// `URL` is used as a package name: it ends up in the link's `id` parameter.
void UTMCrossPromotionManager::OpenLinkUTM(const std::string& URL) {
    Device& device = engine().device();
    device.openURL(storeLink(URL, device.facts().appIdentifier));
}

}  // namespace nm
