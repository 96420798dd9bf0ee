#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

class GameObject;
class Text;

// The time trial: a countdown from `time` that checkpoints and a revive extend; when it runs
// out the run ends in a game over. Keeps the mode's best score.
class TimeTrialManager : public Component {
  public:
    static constexpr const char* _TIME_TRIAL_HIGHSCORE = "TimeTrialHighScore";
    static InstanceSlot<TimeTrialManager> instance;

    float time = 90.0f;  // seconds
    // Seconds gained minus seconds spent; the time left is `time` + TimeTook.
    float TimeTook = 0.0f;
    bool checkPorgress = false;
    Text* CountDownTimer = nullptr;
    GameObject* CountDownTimerParent = nullptr;
    Text* BonusTimeText = nullptr;

    void SetTimeTrialMode();
    void GiveMoreTimeToTimeTrial(float bonusTime);
    void SetTimeTrialHighscore();

  protected:
    void awake() override;
    void fixedUpdate() override;
};

}  // namespace nm
