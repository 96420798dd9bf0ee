/*
 * Reads the image's fill each frame and pins edgeRect, or the icon's own rectangle when none is
 * set, to that share.
 */
#include "driving/ProgressFollowIcon.h"

#include "driving/CheckPointFlag.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"

namespace nm {

void ProgressFollowIcon::update() {
    if (!fillAmountImage) return;
    fillAmount = fillAmountImage->fillAmount();
    pinToShare(edgeRect ? *edgeRect : gameObject().rect(), fillAmount);
}

}  // namespace nm
