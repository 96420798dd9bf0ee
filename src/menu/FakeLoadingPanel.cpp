/*
 * Rewrites the label every frame, so a fill of 0.42 reads "42 %"; killThis hides the whole object.
 */
#include "menu/FakeLoadingPanel.h"

#include "menu/FillPercent.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nm {

void FakeLoadingPanel::update() {
    if (fillBar && percentText) percentText->setText(fillPercentText(fillBar->fillAmount()));
}

void FakeLoadingPanel::killThis() {
    gameObject().setActive(false);
}

}  // namespace nm
