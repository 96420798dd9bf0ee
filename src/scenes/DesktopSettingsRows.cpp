#include "scenes/DesktopSettingsRows.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/DesktopSettings.h"
#include "profile/DesktopSettingsPanel.h"
#include "scenes/SettingsRows.h"

namespace nm {
namespace {

Text& toggle(SettingsRows& rows, GameObject& row, const char* name, float x, float width,
             void (DesktopSettings::*action)()) {
    Button& button = rows.addButton(row, name, "", x, width, [name, action] {
        DesktopSettings::instance.call(name, [action](DesktopSettings& s) { (s.*action)(); });
    });
    Text& caption = *button.gameObject().children().front()->getComponent<Text>();
    caption.fontSize = 30;
    return caption;
}

}  // namespace

void DesktopSettingsRows::add(SettingsRows& rows, GameObject& page) {
    auto& panel = page.addComponent<DesktopSettingsPanel>();
    GameObject& row = rows.addRow("DisplayRow", "Display");
    panel.fullscreenText = &toggle(rows, row, "DesktopFullscreen", -100.0f, 260.0f,
                                   &DesktopSettings::toggleFullscreen);
    panel.vsyncText =
        &toggle(rows, row, "DesktopVsync", 150.0f, 210.0f, &DesktopSettings::toggleVsync);
    panel.windowSizeText =
        &toggle(rows, row, "DesktopWindowSize", 440.0f, 340.0f, &DesktopSettings::nextWindowSize);
}

}  // namespace nm
