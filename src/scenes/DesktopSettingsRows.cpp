#include "scenes/DesktopSettingsRows.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/DesktopSettings.h"
#include "profile/DesktopSettingsPanel.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

Text& row(UiBuilder& ui, GameObject& page, const char* name, Vec2 anchor,
          void (DesktopSettings::*action)()) {
    Button& button = ui.button(page, name, "", [name, action] {
        DesktopSettings::instance.call(name, [action](DesktopSettings& s) { (s.*action)(); });
    });
    UiBuilder::place(button.gameObject(), anchor, {}, {480.0f, 84.0f});
    Text& caption = *button.gameObject().children().front()->getComponent<Text>();
    caption.fontSize = 34;
    return caption;
}

}  // namespace

void DesktopSettingsRows::add(UiBuilder& ui, GameObject& page, Vec2 top, float step) {
    auto& panel = page.addComponent<DesktopSettingsPanel>();
    panel.fullscreenText =
        &row(ui, page, "DesktopFullscreen", top, &DesktopSettings::toggleFullscreen);
    panel.vsyncText =
        &row(ui, page, "DesktopVsync", {top.x, top.y - step}, &DesktopSettings::toggleVsync);
    panel.windowSizeText = &row(ui, page, "DesktopWindowSize", {top.x, top.y - 2 * step},
                                &DesktopSettings::nextWindowSize);
}

}  // namespace nm
