#pragma once

#include "platform/AdOverlay.h"

namespace nm {

class GameObject;

// A banner's background is drawn only while its banner is on screen: an empty box where no ad
// has come (or after a screen hid it) reads as a broken screen.
void followBanner(GameObject* background, AdBannerSlot slot);

}  // namespace nm
