/*
 * Turns controller events into driving values and menu moves. Each open pad keeps its own state in
 * pads_, under SDL's instance id. An event first changes that state, then updateInput() rebuilds
 * the shared driving values from all pads, so nothing lingers from one that has been released or
 * unplugged. Menu moves and presses go straight to the navigator, and only while the driving
 * controls are hidden.
 */
#include "platform/sdl/SdlGamepads.h"

#include <algorithm>
#include <cmath>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/ui/BackKey.h"

namespace nm {
namespace {

// A resting stick never reads quite 0; less than this is none.
constexpr float kDeadZone = 0.25f;
// How far the stick must go to move the highlight, and how near the middle to let it go again.
constexpr float kNavigateAt = 0.6f;
// Two thresholds keep a wobbling stick from repeating: a push to 0.65 moves the highlight once,
// easing to 0.5 and back does nothing, and only a reading under 0.3 arms the next move.
constexpr float kReleaseAt = 0.3f;

// Maps to -1..1; the clamp is for -32768, which would come out just below -1. A reading of 8000 is
// about 0.24 and becomes 0, while 16384 stays about 0.5: values past the dead zone are not
// stretched.
float unit(Sint16 value) {
    const float v = std::max(-1.0f, static_cast<float>(value) / 32767.0f);
    return std::abs(v) < kDeadZone ? 0.0f : v;
}

}  // namespace

SdlGamepads::~SdlGamepads() {
    closeAll();
}

// With no pads left, updateInput() writes zeros, so a held trigger doesn't keep driving. A second
// call, as from the destructor, finds an empty map and closes nothing twice.
void SdlGamepads::closeAll() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    updateInput();
}

bool SdlGamepads::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For this event the number is a device index; in the others it is the instance id
            // that keys pads_.
            added(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            removed(event.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(event.caxis.which);
            if (it != pads_.end()) axis(it->second, event.caxis);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = pads_.find(event.cbutton.which);
            if (it != pads_.end()) {
                button(it->second, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return true;
        }
        default:
            return false;
    }
}

void SdlGamepads::added(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Debug::warning(std::string("Gamepad not opened: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.contains(id)) {
        // Already open: SDL announces the pads present at start-up once more.
        SDL_GameControllerClose(controller);
        return;
    }
    pads_[id].controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Debug::log(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

void SdlGamepads::removed(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    Debug::log("Gamepad disconnected");
    // The pad is already gone from the map, so whatever it held down drops out of the input.
    updateInput();
}

void SdlGamepads::axis(Pad& pad, const SDL_ControllerAxisEvent& event) {
    const float value = unit(event.value);
    switch (event.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            pad.stickX = value;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            pad.stickY = value;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            // A trigger rests at 0 and has no negative side, so anything below is cut off.
            pad.gasTrigger = std::max(0.0f, value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            pad.brakeTrigger = std::max(0.0f, value);
            break;
        default:
            return;
    }
    // The driving values are kept up to date in menus too; only the highlight movement below
    // depends on the screen.
    updateInput();
    if (engine_.input().drivingControlsShown) return;
    const float reach = std::max(std::abs(pad.stickX), std::abs(pad.stickY));
    if (reach < kReleaseAt) pad.stickNavigated = false;
    if (reach >= kNavigateAt && !pad.stickNavigated) {
        pad.stickNavigated = true;
        // The stronger of the two directions, so a slightly diagonal push still goes straight.
        if (std::abs(pad.stickX) >= std::abs(pad.stickY)) {
            navigate(pad.stickX > 0.0f ? 1.0f : -1.0f, 0.0f);
        } else {
            navigate(0.0f, pad.stickY > 0.0f ? 1.0f : -1.0f);
        }
    }
}

void SdlGamepads::button(Pad& pad, Uint8 which, bool down) {
    const bool driving = engine_.input().drivingControlsShown;
    switch (which) {
        case SDL_CONTROLLER_BUTTON_A:
            // Recorded on every screen, so a release is noticed even if the screen changed while
            // the button was held.
            pad.gasButton = down;
            if (down && !driving) engine_.navigator().press(navigationScreen());
            break;
        case SDL_CONTROLLER_BUTTON_X:
            pad.brakeButton = down;
            break;
        case SDL_CONTROLLER_BUTTON_Y:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            engine_.input().setKey(Key::N, down);
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            if (down) BackKey::press(engine_.world());
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: {
            // Letting go clears the direction only if it is still the current one: press left,
            // press right, release left, and padX stays 1.
            const int x = which == SDL_CONTROLLER_BUTTON_DPAD_LEFT ? -1 : 1;
            if (down) {
                pad.padX = x;
                if (!driving) navigate(static_cast<float>(x), 0.0f);
            } else if (pad.padX == x) {
                pad.padX = 0;
            }
            break;
        }
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            if (down && !driving) {
                // Up is negative, as on the stick, because y grows downwards.
                navigate(0.0f, which == SDL_CONTROLLER_BUTTON_DPAD_UP ? -1.0f : 1.0f);
            }
            break;
        default:
            return;
    }
    updateInput();
}

Vec2 SdlGamepads::navigationScreen() const {
    const DeviceFacts& facts = engine_.device().facts();
    return {static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight)};
}

void SdlGamepads::navigate(float x, float y) {
    engine_.navigator().move({x, y}, navigationScreen());
}

// Starts from zero and adds up the pads. A pressed direction pad overrides that pad's stick.
// Steering is clamped after each pad, so 0.8 and 0.6 give 1 rather than 1.4; gas and brake take
// the strongest value, with a button counting as 1.
void SdlGamepads::updateInput() {
    InputState& input = engine_.input();
    input.padSteer = input.padGas = input.padBrake = 0.0f;
    for (const auto& [id, pad] : pads_) {
        const float steer = pad.padX != 0 ? static_cast<float>(pad.padX) : pad.stickX;
        input.padSteer = std::clamp(input.padSteer + steer, -1.0f, 1.0f);
        input.padGas = std::max({input.padGas, pad.gasTrigger, pad.gasButton ? 1.0f : 0.0f});
        input.padBrake =
            std::max({input.padBrake, pad.brakeTrigger, pad.brakeButton ? 1.0f : 0.0f});
    }
}

}  // namespace nm
