/*
 * Rewrites the three captions on enabling and on every update from the choices DesktopSettings
 * holds at that moment, so a change needs no notification.
 */
#include "profile/DesktopSettingsPanel.h"

#include "platform/ui/Text.h"
#include "profile/DesktopSettings.h"

namespace nm {

void DesktopSettingsPanel::refresh() {
    const DesktopSettings* settings = DesktopSettings::instance.get();
    // Without a settings instance the captions keep their last text.
    if (!settings) return;
    if (fullscreenText) fullscreenText->setText("Fullscreen: " + settings->fullscreenText());
    if (vsyncText) vsyncText->setText("Vsync: " + settings->vsyncText());
    if (windowSizeText) windowSizeText->setText("Window: " + settings->windowSizeText());
}

}  // namespace nm
