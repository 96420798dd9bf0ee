#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Device.h"
#include "platform/InstanceSlot.h"

namespace nm {

// The display choices a desktop player expects, kept in the preference store: fullscreen,
// vsync and the window size. Lives for the whole run (created with the splash scene): applies
// the stored choices to the window when it wakes, and stores every change, whether it comes from
// a settings row or from the window itself (F11, a resized window).
class DesktopSettings : public Component {
  public:
    static InstanceSlot<DesktopSettings> instance;

    // The sizes the settings row steps through.
    static constexpr std::array<std::array<int, 2>, 4> kWindowSizes{
        {{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}}};

    void toggleFullscreen();
    void toggleVsync();
    // The next size of kWindowSizes after the current one (from the last back to the first).
    void nextWindowSize();

    // "On"/"Off", "1280 x 720": what the rows show.
    std::string fullscreenText() const;
    std::string vsyncText() const;
    std::string windowSizeText() const;

  protected:
    void awake() override;
    void lateUpdate() override;

  private:
    DeviceFacts::Display& display() const;
    void store(const DeviceFacts::Display& display);

    DeviceFacts::Display stored_;
};

}  // namespace nm
