#pragma once

#include "platform/Component.h"

namespace nm {

class Text;

// Keeps the captions of a settings page's desktop rows in step with the choices, which the
// window may change behind the page's back (F11).
class DesktopSettingsPanel : public Component {
  public:
    Text* fullscreenText = nullptr;
    Text* vsyncText = nullptr;
    Text* windowSizeText = nullptr;

  protected:
    void onEnable() override { refresh(); }
    void update() override { refresh(); }

  private:
    void refresh();
};

}  // namespace nm
