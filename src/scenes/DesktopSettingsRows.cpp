#include "scenes/DesktopSettingsRows.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/DesktopSettings.h"
#include "profile/DesktopSettingsPanel.h"
#include "scenes/SettingsRows.h"

namespace nm {
namespace {

constexpr float kWidth = 270.0f;

Text& toggle(SettingsRows& rows, GameObject& row, const char* name, float x,
             void (DesktopSettings::*action)()) {
    Button& button = rows.addButton(row, name, "", x, kWidth, [name, action] {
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
    panel.fullscreenText =
        &toggle(rows, row, "DesktopFullscreen", -110.0f, &DesktopSettings::toggleFullscreen);
    panel.vsyncText = &toggle(rows, row, "DesktopVsync", 175.0f, &DesktopSettings::toggleVsync);
    panel.windowSizeText =
        &toggle(rows, row, "DesktopWindowSize", 460.0f, &DesktopSettings::nextWindowSize);
}

}  // namespace nm
