#pragma once

#include <array>
#include <string>
#include <vector>

#include "menu/VehicleCredentials.h"
#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

class Image;
class Text;

// The garage's upgrade bar: speed, brake and handling of the shown vehicle as bars and numbers,
// the price of each next level, and the purchase of one level at a time. Levels are stored per
// vehicle under "Vehicle" + (number - 1) + "SpeedLvl" / "BrakeLvl" / "HandlingLvl"; the run
// reads the same keys to tune the car.
class VehicleUpgradationManager : public Component {
  public:
    static InstanceSlot<VehicleUpgradationManager> instance;
    // Coins per level: going from level L to L + 1 costs L times this.
    static constexpr int kPricePerLevel = 250;
    // The first-run level of vehicles 1 to 8, the same for all three attributes.
    static constexpr std::array<int, 8> kFirstRunLevels{1, 3, 6, 9, 12, 15, 18, 21};

    int CurrentVehicle = 1;  // 1..N, the vehicle on display
    float maximumlevelSpeed = 70.0f;
    float maximumlevelBrake = 64.0f;
    float maximumlevelHandling = 68.0f;

    Image* MaxLvlSpeedBar = nullptr;
    Image* MaxLvlBrakeBar = nullptr;
    Image* MaxLvlHandlingBar = nullptr;
    Image* CurrentLvlSpeedBar = nullptr;
    Image* CurrentLvlBrakeBar = nullptr;
    Image* CurrentLvlHandlingBar = nullptr;
    Text* MaxLvlSpeedText = nullptr;
    Text* MaxLvlBrakeText = nullptr;
    Text* MaxLvlHandlingText = nullptr;
    Text* CurrentLvlSpeedText = nullptr;
    Text* CurrentLvlBrakeText = nullptr;
    Text* CurrentLvlHandlingText = nullptr;
    Text* IncreaseSpeedLVLPrice = nullptr;
    Text* IncreaseBrakeLVLPrice = nullptr;
    Text* IncreaseHandlingLVLPrice = nullptr;
    GameObject* IncreasesSpeedLvlReached = nullptr;
    GameObject* IncreasesBrakeLvlReached = nullptr;
    GameObject* IncreasesHandlingLvlReached = nullptr;
    GameObject* MaxSpeedLvlReached = nullptr;
    GameObject* MaxBrakeLvlReached = nullptr;
    GameObject* MaxHandlingLvlReached = nullptr;

    // One record per vehicle, vehicle n at n - 1; the maximums are set with the scene.
    std::vector<VehicleCredentials> vehicleCredentials;

    int nextSpeedLvlIncPrice = 0;
    int nextBrakeLvlIncPrice = 0;
    int nextHandlingLvlIncPrice = 0;

    void ReadVehiclesData();
    void SetVehicleCredentials(int n);
    void SetPrices();
    void CheckIfReachedMaximumLevel();
    void IncreaseSpeedLevel();
    void IncreaseBrakeLevel();
    void IncreaseHandlingLevel();

  protected:
    void awake() override;
    void start() override;

  private:
    // The fields of one attribute, so the three are shown and sold by the same steps.
    struct Attribute {
        const char* name;
        int VehicleCredentials::*current;
        int VehicleCredentials::*maximum;
        float divisor;
        Image* maxBar;
        Image* currentBar;
        Text* maxText;
        Text* currentText;
        Text* priceText;
        const char* priceTextName;
        GameObject* controls;
        GameObject* marker;
        int* price;
        std::string (*key)(int vehicleIndex);
    };
    std::array<Attribute, 3> attributes();
    // The record of the vehicle on display, or null (logged) when there is none.
    VehicleCredentials* displayed();
    void writeFirstRunLevels();
    void increase(const Attribute& attribute);
};

}  // namespace nm
