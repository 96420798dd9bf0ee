/*
 * Runs the time trial's clock. SetTimeTrialMode shows the clock, hides the campaign widgets and
 * raises checkPorgress; from then on fixedUpdate takes each step off TimeTook and calls the game
 * over once it falls below minus `time`. Bonuses are added to TimeTook, so `time` itself stays
 * fixed. The dial it fills belongs to LevelProgressManager.
 */
#include "driving/TimeTrialManager.h"

#include "driving/EndLessManager.h"
#include "driving/LevelManager.h"
#include "driving/LevelProgressManager.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "platform/GameObject.h"
#include "platform/NumberFormat.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nm {

InstanceSlot<TimeTrialManager> TimeTrialManager::instance{"TimeTrialManager.instance"};

void TimeTrialManager::awake() {
    instance.set(this);
}

void TimeTrialManager::SetTimeTrialMode() {
    if (CountDownTimer) CountDownTimer->gameObject().setActive(true);
    if (CountDownTimerParent) CountDownTimerParent->setActive(true);
    if (LevelManager* run = LevelManager::instance.get()) {
        if (run->LevelProgressBar) run->LevelProgressBar->setActive(false);
        if (run->OvertakesLeft) run->OvertakesLeft->setActive(false);
    }
    checkPorgress = true;
}

void TimeTrialManager::GiveMoreTimeToTimeTrial(float bonusTime) {
    if (BonusTimeText) {
        BonusTimeText->gameObject().setActive(false);
        BonusTimeText->gameObject().setActive(true);
        BonusTimeText->setText(std::string("+").append(numbers::shortest(bonusTime)).append("s"));
    }
    // With `time` at 90 and TimeTook at -80, a bonus of 15 gives -65, so 25 seconds are left
    // instead of 10.
    TimeTook += bonusTime;
}

void TimeTrialManager::SetTimeTrialHighscore() {
    storeBestScore(_TIME_TRIAL_HIGHSCORE);
    LevelManager::instance.call("txtFailureReason", [](LevelManager& run) {
        if (run.txtFailureReason) run.txtFailureReason->setText("Time's Up");
    });
}

void TimeTrialManager::fixedUpdate() {
    // Without a player's car the clock stands still and its labels keep their last text.
    if (!checkPorgress || !PlayerVehicleHandler::instance) return;
    TimeTook -= static_cast<float>(Time::fixedDeltaTime());
    if (TimeTook < -time) {
        LevelManager::instance.call("GameOver", [](LevelManager& run) {
            run.canGAmeOver = true;
            run.GameOver();
        });
        // Keeps the next step from calling the game over again; a revive raises the flag once
        // more.
        checkPorgress = false;
    }
    const float left = time + TimeTook;
    const LevelProgressManager* mission = LevelProgressManager::instance.get();
    // The dial is optional, and a `time` of 0 would divide by zero. At 90 with TimeTook at -45 it
    // is half full.
    if (mission && mission->CountDownClock && time != 0.0f)
        mission->CountDownClock->setFillAmount(left / time);
    if (CountDownTimer) CountDownTimer->setText(numbers::fixed(left, 1) + "s");
}

}  // namespace nm
