/*
 * Links the window settings in the device facts to the stored preferences. On waking, the saved
 * values are copied into the facts; after that the toggles change only the facts, and lateUpdate
 * compares these with the last stored state and writes what differs. Changes made to the facts by
 * other code are therefore saved the same way. A window size marked as for this run only is kept
 * out of the preferences.
 */
#include "profile/DesktopSettings.h"

#include <algorithm>

#include "platform/Engine.h"
#include "profile/PrefKeys.h"

namespace nm {

InstanceSlot<DesktopSettings> DesktopSettings::instance{"DesktopSettings.instance"};

namespace {

std::string onOff(bool on) {
    return on ? "On" : "Off";
}

// Stored sizes outside what a window can sensibly be are ignored.
bool plausibleSize(int width, int height) {
    return width >= 320 && width <= 16384 && height >= 240 && height <= 16384;
}

}  // namespace

DeviceFacts::Display& DesktopSettings::display() const {
    return engine().device().facts().display;
}

void DesktopSettings::awake() {
    // One instance stays, the first to wake; a later copy destroys itself before it touches the
    // display or the preferences.
    if (instance && !instance.holds(this)) {
        engine().world().destroy(gameObject());
        return;
    }
    instance.set(this);
    gameObject().setSurvivesLoads(true);
    DeviceFacts::Display& d = display();
    PrefStore& p = prefs();
    // The current fact is the default, so a missing preference leaves the display as it is.
    d.fullscreen = p.getInt(PrefKeys::DESKTOP_FULLSCREEN_PP, d.fullscreen ? 1 : 0) != 0;
    d.vsync = p.getInt(PrefKeys::DESKTOP_VSYNC_PP, d.vsync ? 1 : 0) != 0;
    const int width = p.getInt(PrefKeys::DESKTOP_WINDOW_WIDTH_PP, d.windowWidth);
    const int height = p.getInt(PrefKeys::DESKTOP_WINDOW_HEIGHT_PP, d.windowHeight);
    if (!d.sizeForThisRun && plausibleSize(width, height)) {
        d.windowWidth = width;
        d.windowHeight = height;
    }
    stored_ = d;
    // Remembers the size as read, even when it was not applied, so that a size for this run can be
    // told apart from the saved one.
    stored_.windowWidth = width;
    stored_.windowHeight = height;
}

void DesktopSettings::lateUpdate() {
    // A duplicate that is still waiting to be removed must not write, as its stored_ was never
    // filled.
    if (!instance.holds(this)) return;
    DeviceFacts::Display wanted = display();
    if (wanted.sizeForThisRun) {
        // Puts the saved size in place of the temporary one, so the comparison sees no size change
        // while fullscreen and vsync are still saved.
        wanted.windowWidth = stored_.windowWidth;
        wanted.windowHeight = stored_.windowHeight;
    }
    if (wanted != stored_) store(wanted);
}

void DesktopSettings::store(const DeviceFacts::Display& d) {
    PrefStore& p = prefs();
    if (d.fullscreen != stored_.fullscreen) {
        p.setInt(PrefKeys::DESKTOP_FULLSCREEN_PP, d.fullscreen ? 1 : 0);
    }
    if (d.vsync != stored_.vsync) p.setInt(PrefKeys::DESKTOP_VSYNC_PP, d.vsync ? 1 : 0);
    // Width and height are written together, so the saved pair always belongs to one window.
    if (d.windowWidth != stored_.windowWidth || d.windowHeight != stored_.windowHeight) {
        p.setInt(PrefKeys::DESKTOP_WINDOW_WIDTH_PP, d.windowWidth);
        p.setInt(PrefKeys::DESKTOP_WINDOW_HEIGHT_PP, d.windowHeight);
    }
    stored_ = d;
}

void DesktopSettings::toggleFullscreen() {
    display().fullscreen = !display().fullscreen;
}

void DesktopSettings::toggleVsync() {
    display().vsync = !display().vsync;
}

void DesktopSettings::nextWindowSize() {
    // A size chosen here is for the window, so fullscreen ends to show it.
    DeviceFacts::Display& d = display();
    d.fullscreen = false;
    // Takes the first listed size with a larger area than the current window, so a window resized
    // by hand moves on to a listed size too.
    auto next = std::find_if(kWindowSizes.begin(), kWindowSizes.end(), [&d](const auto& size) {
        return size[0] * size[1] > d.windowWidth * d.windowHeight;
    });
    // Nothing larger is left, so the cycle starts again at the first entry.
    if (next == kWindowSizes.end()) next = kWindowSizes.begin();
    d.windowWidth = (*next)[0];
    d.windowHeight = (*next)[1];
    // The size is now a lasting choice; with the flag still set, lateUpdate would not save it.
    d.sizeForThisRun = false;
}

std::string DesktopSettings::fullscreenText() const {
    return onOff(display().fullscreen);
}

std::string DesktopSettings::vsyncText() const {
    return onOff(display().vsync);
}

std::string DesktopSettings::windowSizeText() const {
    return std::to_string(display().windowWidth) + " x " + std::to_string(display().windowHeight);
}

}  // namespace nm
