#pragma once

#include "platform/Component.h"

namespace nm {

class AudioSource;
class ChaseCamera;
class PlayerVehicleHandler;

// What a player sees and hears of a hard collision: a crash sound and a jolt of the chase
// camera. Lives on the player's car next to its PlayerVehicleHandler.
class CrashEffects : public Component {
  public:
    ChaseCamera* camera = nullptr;
    AudioSource* sound = nullptr;
    float shakeStrength = 0.45f;  // metres
    float shakeSeconds = 0.6f;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void crashed();

    PlayerVehicleHandler* handler_ = nullptr;
    int listener_ = 0;
};

}  // namespace nm
