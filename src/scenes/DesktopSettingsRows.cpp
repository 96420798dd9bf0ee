/*
 * Adds one row of three buttons, each bound to a member function of DesktopSettings, and gives
 * their captions to a DesktopSettingsPanel on the page. The captions are created empty, so their
 * text has to be set through those pointers.
 */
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
    // The callback keeps the pointer `name` and not a copy of the text, so it needs a string that
    // outlives the button, such as a literal.
    Button& button = rows.addButton(row, name, "", x, width, [name, action] {
        DesktopSettings::instance.call(name, [action](DesktopSettings& s) { (s.*action)(); });
    });
    // Relies on the label being the button's first child.
    Text& caption = *button.gameObject().children().front()->getComponent<Text>();
    caption.fontSize = 27;
    return caption;
}

}  // namespace

void DesktopSettingsRows::add(SettingsRows& rows, GameObject& page) {
    auto& panel = page.addComponent<DesktopSettingsPanel>();
    GameObject& row = rows.addRow("DisplayRow", "Display");
    panel.fullscreenText =
        &toggle(rows, row, "DesktopFullscreen", -90.0f, 280.0f, &DesktopSettings::toggleFullscreen);
    panel.vsyncText =
        &toggle(rows, row, "DesktopVsync", 180.0f, 220.0f, &DesktopSettings::toggleVsync);
    panel.windowSizeText =
        &toggle(rows, row, "DesktopWindowSize", 490.0f, 360.0f, &DesktopSettings::nextWindowSize);
}

}  // namespace nm
