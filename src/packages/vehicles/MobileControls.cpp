/*
 * Merges on-screen buttons, keyboard and tilt into one VehicleInput and overwrites the vehicle's
 * input with it each frame. The vehicle's physics step reads that input later, so the last values
 * written stay in force until the next update or until the controls are disabled.
 */
#include "packages/vehicles/MobileControls.h"

#include <algorithm>
#include <cmath>

#include "packages/vehicles/ControlButton.h"
#include "packages/vehicles/VehicleController.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"

namespace nm {

namespace {
bool held(const ControlButton* control) {
    return control && control->pressed;
}
}  // namespace

void MobileControls::update() {
    if (!vehicle) return;
    // Read every frame: the pause menu's settings may change it mid-run.
    const int controllerType = prefs().getInt(CONTROLLER_TYPE_PP, kButtons);
    const InputState& keys = engine().input();

    const bool gas = held(gasButton) || keys.gasHeld();
    const bool brake = held(brakeButton) || keys.brakeHeld();
    float steer = 0.0f;
    if (controllerType == kTilt) {
        steer = tiltSteer();
    } else {
        steer = (held(rightButton) ? 1.0f : 0.0f) - (held(leftButton) ? 1.0f : 0.0f);
        // Left and right held together cancel out, and the keys then decide as if neither were
        // pressed.
        if (steer == 0.0f) steer = keys.steer();
    }

    VehicleInput& input = vehicle->input;
    input.throttle = (isRaceAutomatic && isRaceAutomatic()) || gas ? 1.0f : 0.0f;
    input.brake = brake ? 1.0f : 0.0f;
    input.steer = steer;
}

float MobileControls::tiltSteer() const {
    const InputState& keys = engine().input();
    if (!keys.hasAccelerometer) return keys.steer();
    const float tilt = keys.acceleration.x;
    // The second test also keeps the divisor below positive.
    if (std::abs(tilt) < tiltDeadZone || tiltForFullSteer <= tiltDeadZone) return 0.0f;
    const float beyond = std::abs(tilt) - tiltDeadZone;
    // Steering starts from zero at the dead zone's edge, without a jump: by default a tilt of 0.2
    // gives 0.15 / 0.30, half steer.
    const float steer = std::min(1.0f, beyond / (tiltForFullSteer - tiltDeadZone));
    return tilt < 0.0f ? -steer : steer;
}

void MobileControls::onEnable() {
    engine().input().drivingControlsShown = true;
}

void MobileControls::onDisable() {
    engine().input().drivingControlsShown = false;
    // The car would otherwise go on following the last throttle and steer written.
    if (vehicle) vehicle->input = {};
}

}  // namespace nm
