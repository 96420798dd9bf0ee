#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// The best scores of the endless mode and of free ride.
class EndLessManager : public Component {
  public:
    static constexpr const char* _ENDLESS_HIGHSCORE = "EndlessHighScore";
    static constexpr const char* _FREE_RIDE_HIGHSCORE = "FreeRideHighScore";
    static InstanceSlot<EndLessManager> instance;

    void SetEndlessHighscore();
    void SetFreeRideHighscore();

  protected:
    void awake() override;
};

// Stores the player's score, truncated, under `key` when it reaches the stored best (compared
// as a float, so 12.9 against 12 stores 12 again).
void storeBestScore(std::string_view key);

}  // namespace nm
