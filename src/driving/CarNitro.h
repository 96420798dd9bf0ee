#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"
#include "platform/Math.h"

namespace nm {

class Light;

// The player's car's looks that the run switches: the nitro flames behind it and the brake-light
// flares with the glow under them.
class CarNitro : public Component {
  public:
    static InstanceSlot<CarNitro> instance;
    static constexpr Color kRestingBrakeLight{0.6f, 0.0f, 0.0f, 1.0f};
    static constexpr Color kFullBrakeLight{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Color kLowBrakeLight{0.4f, 0.0f, 0.0f, 1.0f};

    std::vector<GameObject*> NitroParticles;
    std::vector<Light*> Lbreak;
    std::vector<Light*> Rbreak;
    GameObject* backLightEffect = nullptr;

    void CarNitroEnabled();
    void CarNitroDisabled();
    void fullIntensityBrakeLight();
    void lowIntensityBrakeLight();
    void onBreakFlares();
    // Leaves the flares on once the brake step of the control tutorial has been passed.
    void OffBreakFlares();

    bool flamesOn() const;
    // The colour the flares show now; black when every flare is off.
    Color brakeLightColor() const;

  protected:
    void awake() override;
    void onEnable() override;

  private:
    void setNitroParticles(bool on);
    void colourFlares(Color color);
    void switchFlares(bool on);
};

}  // namespace nm
