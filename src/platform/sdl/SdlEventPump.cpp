/*
 * Translates SDL events into the engine's keys, touches and quit requests, and into calls on the
 * window hooks. handle offers each event to the gamepads first and sends the rest on by type. The
 * mouse acts as touch 0 and fingers are numbered from 1, so the two can be down together.
 * mouseDown_ and fingers_ remember what is held; losing focus or going to the background clears
 * both, and moves or releases that arrive afterwards are ignored.
 */
#include "platform/sdl/SdlEventPump.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/sdl/KeyMap.h"
#include "platform/ui/BackKey.h"

namespace nm {

Vec2 SdlEventPump::screenSize() const {
    const DeviceFacts& facts = engine_.device().facts();
    return {static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight)};
}

int SdlEventPump::fingerNumber(SDL_FingerID id, bool assign) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    // Motion and release must not create a number: -1 tells handleFinger that the finger is
    // unknown, for instance because letGoOfEverything has cleared it.
    if (!assign) return -1;
    // The lowest number not in use, as phones number their touches.
    int number = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [number](const auto& entry) { return entry.second == number; })) {
        // With 1, 2 and 3 down and 2 lifted, the next finger gets 2. The search ends at the latest
        // one past the number of fingers held.
        ++number;
    }
    fingers_[id] = number;
    return number;
}

void SdlEventPump::handle(const SDL_Event& event) {
    if (gamepads_.handle(event)) return;
    TouchInput& touches = engine_.touches();
    switch (event.type) {
        case SDL_QUIT:
            engine_.requestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setBackground(false);
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id. Taking them would press
            // twice for one finger, as the finger events are handled below.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            mouseDown_ = true;
            // Mouse positions come in window points and touches are kept in pixels: with a ratio
            // of 2, the point (100, 50) becomes (200, 100).
            touches.press(0,
                          {event.button.x * pixelsPerPoint_.x, event.button.y * pixelsPerPoint_.y});
            break;
        case SDL_MOUSEMOTION:
            // Without a held button there is no touch to move, so plain hovering is dropped.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            touches.move(0,
                         {event.motion.x * pixelsPerPoint_.x, event.motion.y * pixelsPerPoint_.y});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                break;
            mouseDown_ = false;
            touches.release(
                0, {event.button.x * pixelsPerPoint_.x, event.button.y * pixelsPerPoint_.y});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event.tfinger);
            break;
        default:
            break;
    }
}

void SdlEventPump::handleKey(const SDL_KeyboardEvent& key) {
    const KeyBinding binding = KeyMap::lookup(key.keysym.scancode);
    const bool down = key.state == SDL_PRESSED;
    switch (binding.action) {
        case KeyBinding::Action::Drive:
            engine_.input().setKey(binding.key, down);
            break;
        case KeyBinding::Action::Back:
            engine_.input().setKey(binding.key, down);
            // A held key sends repeated down events; going back on each would leave several
            // screens at one press.
            if (down && !key.repeat) BackKey::press(engine_.world());
            break;
        case KeyBinding::Action::Fullscreen:
            if (down && !key.repeat && hooks_.toggleFullscreen) hooks_.toggleFullscreen();
            break;
        case KeyBinding::Action::None:
            break;
    }
}

// Engine state and the pump's own records are cleared together. If fingers_ kept its entries, a
// later motion would move a touch the engine has already cancelled.
void SdlEventPump::letGoOfEverything() {
    engine_.input().releaseAll();
    engine_.touches().cancelAll();
    mouseDown_ = false;
    fingers_.clear();
}

void SdlEventPump::setFocus(bool focused) {
    // Nothing stays held while the keys and fingers go elsewhere.
    if (!focused) letGoOfEverything();
    // The hook runs after the release, so it finds no input held. Each hook is optional and is
    // tested before its call.
    if (hooks_.focusChanged) hooks_.focusChanged(focused);
}

void SdlEventPump::setBackground(bool background) {
    if (background) letGoOfEverything();
    // Several events lead here, such as minimized and then hidden, so the hook can be given the
    // same value twice in a row.
    if (hooks_.backgroundChanged) hooks_.backgroundChanged(background);
}

void SdlEventPump::handleWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            setFocus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            setFocus(true);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            setBackground(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            setBackground(false);
            if (hooks_.repaint) hooks_.repaint();
            break;
        case SDL_WINDOWEVENT_RESIZED:
            // The new size is passed on before the repaint, so that the repaint can use it.
            if (hooks_.resized) hooks_.resized(window.data1, window.data2);
            if (hooks_.repaint) hooks_.repaint();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (hooks_.repaint) hooks_.repaint();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            engine_.requestQuit();
            break;
        default:
            break;
    }
}

void SdlEventPump::handleFinger(const SDL_TouchFingerEvent& finger) {
    const Vec2 screen = screenSize();
    // SDL gives finger positions as fractions of the window: 0.5 across a 1280 pixel wide screen
    // is 640.
    const Vec2 position{finger.x * screen.x, finger.y * screen.y};
    TouchInput& touches = engine_.touches();
    if (finger.type == SDL_FINGERDOWN) {
        touches.press(fingerNumber(finger.fingerId, true), position);
        return;
    }
    const int number = fingerNumber(finger.fingerId, false);
    if (number < 0) return;
    if (finger.type == SDL_FINGERMOTION) {
        touches.move(number, position);
    } else {
        touches.release(number, position);
        // Frees the number for the next finger; it has to come after the release, which still uses
        // it.
        fingers_.erase(finger.fingerId);
    }
}

}  // namespace nm
