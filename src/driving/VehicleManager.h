#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// Shows the chosen vehicle's body on the player's car and tunes the car's controller with its
// stored upgrade levels, when the scene starts.
class VehicleManager : public Component {
  public:
    static constexpr const char* _CURRENT_VEHICLE = "CurrentVehicle";
    static InstanceSlot<VehicleManager> instance;

    int currentVehicle = 1;  // vehicle number, from 1
    int currentVehicleSpeedLevel = 1;
    int currentVehicleBrakeLevel = 1;
    int currentVehicleHandlingLevel = 1;
    // One body per vehicle; element n - 1 is vehicle n.
    std::vector<GameObject*> AllCars;

    void SetCarValues();

  protected:
    void awake() override;
    void start() override;

  private:
    void showBody();
};

}  // namespace nm
