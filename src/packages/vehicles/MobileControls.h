#pragma once

#include <functional>

#include "platform/Component.h"

namespace nm {

class ControlButton;
class VehicleController;

// Turns the player's hands into the car's input once a frame: the four on-screen controls, tilt
// when "ControllerType" is 1 (the accelerometer, or the left and right keys where there is none),
// and the keyboard on desktop. While `isRaceAutomatic` says so the throttle is full whatever the
// gas control does. Hidden controls leave the car coasting.
class MobileControls : public Component {
  public:
    static constexpr const char* CONTROLLER_TYPE_PP = "ControllerType";
    static constexpr int kButtons = 0;
    static constexpr int kTilt = 1;

    ControlButton* gasButton = nullptr;
    ControlButton* brakeButton = nullptr;
    ControlButton* leftButton = nullptr;
    ControlButton* rightButton = nullptr;
    VehicleController* vehicle = nullptr;
    // Asked every frame; the game answers with its automatic-acceleration choice.
    std::function<bool()> isRaceAutomatic;
    // Full steer at this much sideways tilt, in g; less than the dead zone is no steer.
    float tiltForFullSteer = 0.35f;
    float tiltDeadZone = 0.05f;

  protected:
    void update() override;
    void onEnable() override;
    void onDisable() override;

  private:
    float tiltSteer() const;
};

}  // namespace nm
