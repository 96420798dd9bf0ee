#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"
#include "platform/Routine.h"

namespace nm {

class PlayerVehicleHandler;
class Text;

// The open modes' results: score and best score, the drive's statistics and the money each
// earned, credited to the traffic package's "Currency" total (the opposite-direction money is
// shown but not credited). Filled by the game over, or after the player's car died.
class ResultsPanel : public Component {
  public:
    static constexpr const char* _MODE_SELECTED = "ModeSelected";
    static constexpr const char* _TIME_TRIAL_HIGHSCORE = "TimeTrialHighScore";
    // The first panel created keeps it.
    static InstanceSlot<ResultsPanel> instance;

    GameObject* content = nullptr;
    Text* CurrentScore = nullptr;
    Text* BestScore = nullptr;
    Text* totalDistance = nullptr;
    Text* totalNearMiss = nullptr;
    Text* totalOverspeed = nullptr;
    Text* totalOppositeDirection = nullptr;
    Text* totalDistanceMoney = nullptr;
    Text* totalNearMissMoney = nullptr;
    Text* totalOverspeedMoney = nullptr;
    Text* totalOppositeDirectionMoney = nullptr;
    Text* totalMoney = nullptr;

    void Results();

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    struct Money {
        float distance, nearMiss, overspeed, opposite;
        float total() const { return distance + nearMiss + overspeed + opposite; }
    };
    static Money moneyOf(const PlayerVehicleHandler& player);
    void creditCurrency(const Money& money);
    void showRunFigures(const PlayerVehicleHandler& player, const Money& money);
    Routine DisplayResults(PlayerVehicleHandler& player);

    int diedListener_ = 0;
};

}  // namespace nm
