#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

class GameObject;
class Image;
class Text;

// The mission of a campaign level, run every physics step: the countdown and its clock, the
// progress strip, the overtakes left, the fail when the time is up and the clear when the
// target is met. Checkpoints and near misses add time through GiveMoreTimeToClearLevel.
class LevelProgressManager : public Component {
  public:
    static InstanceSlot<LevelProgressManager> instance;

    // The mission's time limit, set every step; a time bonus adds to it until the next step.
    float TotaTimeToClearLevel = 0.0f;
    // Seconds gained minus seconds spent; the time left is TimeTook + the limit.
    float TimeTook = 0.0f;
    float LevelProgress = 0.0f;
    int LevelType = 0;  // 1 reach or cover, 2 ride, 3 overtake, 4 combo
    int MaxCombo = 0;
    bool checkProgress = false;
    // The level has checkpoints and a finish point; the missions set it before the checkpoints
    // are placed, the time trial keeps the scene's value.
    bool isCheckPointsLevel = true;

    Text* CountDownTimerText = nullptr;
    GameObject* CountDownTimerParent = nullptr;
    Image* CountDownClock = nullptr;
    Text* BonusTimeText = nullptr;
    Text* OvertakesLeftText = nullptr;
    GameObject* OverTakesLeftParent = nullptr;
    Text* CurrentLevelObjectiveText = nullptr;
    GameObject* LevelProgressPanel = nullptr;
    Image* LevelProgressBar = nullptr;

    void SetCurrentLevelObjective();
    void GiveMoreTimeToClearLevel(float bonusTime);

    void ReachFinishinTime(int distanceToLevelClearPoint, float time);
    void RideXkmInYTime(int distanceToCover, float time);
    void OverTakeXCarsInYTime(int NumberOfCarsToOverTake, float time);
    void ReachXMaxComboInYTime(float maxComboNeeded, float time);
    void CoverDistance(int distanceToLevelClearPoint);

  protected:
    void awake() override;
    void fixedUpdate() override;

  private:
    enum class ClockFormat { Digits, Seconds };
    void runMission(int level);
    void countdown(float limit, ClockFormat format);
    void showProgress(int distanceToLevelClearPoint);
    void startClear();
    static bool campaignSelected();
};

}  // namespace nm
