#pragma once

#include <functional>

namespace nm {

class GameObject;

// One sector of the fortune wheel, in the wheel's angular order.
struct FortuneWheelSector {
    // Shows the sector's value in its text label; may be null.
    GameObject* ValueTextObject = nullptr;
    int RewardValue = 100;
    // A relative weight in the draw, not a percentage.
    int Probability = 100;
    // Run when the wheel stops on the sector; it pays the sector through RewardCoins.
    std::function<void()> RewardCallback;
};

}  // namespace nm
