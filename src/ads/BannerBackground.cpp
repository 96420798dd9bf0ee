/*
 * Looks up the slot's current banner on every call and touches the image only when its state
 * differs; a missing object or image is ignored.
 */
#include "ads/BannerBackground.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"

namespace nm {

void followBanner(GameObject* background, AdBannerSlot slot) {
    if (!background) return;
    Image* image = background->getComponent<Image>();
    if (!image) return;
    const bool shown = background->engine().adOverlay().banner(slot) != nullptr;
    if (image->enabled() != shown) image->setEnabled(shown);
}

}  // namespace nm
