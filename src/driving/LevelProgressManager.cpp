/*
 * Runs a campaign level's mission from fixedUpdate: while checkProgress is up, the level number is
 * turned into a LevelMission and runMission hands it to the method for its kind. The timed kinds
 * share one clock, TimeTook, which falls by the step length and rises with bonuses, and countdown
 * fails the level once it drops below minus the limit. Ride, overtake and combo missions also test
 * their target here and start LevelManager's clear routine; finish-point missions only show
 * progress and keep time. SetCurrentLevelObjective or a revive has to raise checkProgress, or the
 * steps do nothing.
 */
#include "driving/LevelProgressManager.h"

#include <algorithm>
#include <string>

#include "driving/CheckPointSpawnManager.h"
#include "driving/LevelManager.h"
#include "driving/LevelMissions.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NumberFormat.h"
#include "platform/PrefStore.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nm {

InstanceSlot<LevelProgressManager> LevelProgressManager::instance{"LevelProgressManager.instance"};

namespace {

// A null widget is skipped, so a scene without that label still runs.
void setShown(Component* widget, bool shown) {
    if (widget) widget->gameObject().setActive(shown);
}

// The forward coordinate stands for the distance ridden; without a car it is 0, which leaves the
// progress strip empty.
float playerForward() {
    const PlayerVehicleHandler* handler = PlayerVehicleHandler::instance.get();
    return handler ? handler->gameObject().position().z : 0.0f;
}

}  // namespace

void LevelProgressManager::awake() {
    instance.set(this);
}

// Hides the widgets of all mission kinds; the next fixedUpdate shows again just those the current
// mission needs.
void LevelProgressManager::SetCurrentLevelObjective() {
    checkProgress = true;
    MaxCombo = 0;
    setShown(BonusTimeText, false);
    setShown(OvertakesLeftText, false);
    setShown(LevelProgressPanel, false);
    setShown(OverTakesLeftParent, false);
    setShown(CountDownTimerText, false);
    setShown(CountDownTimerParent, false);
}

void LevelProgressManager::GiveMoreTimeToClearLevel(float bonusTime) {
    if (BonusTimeText) {
        // Off and on again, so its animation starts over.
        BonusTimeText->gameObject().setActive(false);
        BonusTimeText->gameObject().setActive(true);
        BonusTimeText->setText(std::string("+").append(numbers::shortest(bonusTime)));
    }
    // This addition lasts only until the next countdown sets the limit again; the gain in TimeTook
    // is what stays. With a limit of 60 and TimeTook at -50, a bonus of 10 gives -40, so 20
    // seconds are left instead of 10.
    TotaTimeToClearLevel += bonusTime;
    TimeTook += bonusTime;
}

void LevelProgressManager::fixedUpdate() {
    if (!checkProgress) return;
    // The clock is shown before the mission runs, because the CoverDistance case hides it again
    // afterwards in the same step.
    setShown(CountDownTimerText, true);
    setShown(CountDownTimerParent, true);
    const LevelManager* run = LevelManager::instance.get();
    const int level = run ? run->CurrentLevel : 0;
    if (CurrentLevelObjectiveText) {
        // Levels count from 1 and the list from 0, so level 7 reads entry 6. Without a
        // LevelManager or an entry for the level, the text after the number stays empty.
        std::string description;
        if (run && level >= 1 && level <= static_cast<int>(run->LevelCredentials.size()))
            description =
                run->LevelCredentials[static_cast<size_t>(level - 1)].LevelsMissionDescription;
        CurrentLevelObjectiveText->setText(std::to_string(level) + ". " + description);
    }
    runMission(level);
}

void LevelProgressManager::runMission(int level) {
    const std::optional<LevelMission> mission = LevelMissions::of(level);
    // Level 0, used when there is no LevelManager, ends here too, so neither a clock nor a target
    // is worked on.
    if (!mission) return;
    const CheckPointSpawnManager* spawner = CheckPointSpawnManager::instance.get();
    // A missing spawner gives 0, which showProgress takes as no finish.
    const int finish = spawner ? spawner->finishOf(level) : 0;
    switch (mission->kind) {
        case MissionKind::CoverDistance:
            setShown(LevelProgressPanel, true);
            CoverDistance(LevelMissions::kCoverDistanceGoal);
            // The first level teaches driving without a clock.
            setShown(CountDownTimerText, false);
            setShown(CountDownTimerParent, false);
            break;
        case MissionKind::ReachFinish:
            // The flag decides only whether the panel is switched on; ReachFinishinTime updates
            // the bar either way.
            if (mission->showsProgress) setShown(LevelProgressPanel, true);
            ReachFinishinTime(finish, mission->limit);
            break;
        case MissionKind::RideDistance:
            RideXkmInYTime(static_cast<int>(mission->target), mission->limit);
            break;
        case MissionKind::OvertakeCars:
            setShown(OvertakesLeftText, true);
            setShown(OverTakesLeftParent, true);
            OverTakeXCarsInYTime(static_cast<int>(mission->target), mission->limit);
            break;
        case MissionKind::ReachCombo:
            ReachXMaxComboInYTime(mission->target, mission->limit);
            break;
    }
}

// Spends one step of the mission's time, fails the level when none is left and redraws the clock.
// Callers test their target after it and look at checkProgress again, so a step that runs out of
// time cannot also clear the level.
void LevelProgressManager::countdown(float limit, ClockFormat format) {
    TotaTimeToClearLevel = limit;
    // Time stands still while there is no player's car, but the labels below are still drawn.
    if (PlayerVehicleHandler::instance) {
        TimeTook -= static_cast<float>(Time::fixedDeltaTime());
        if (TimeTook < -limit && checkProgress) {
            // Lowered before the call, so the fail is asked for once and fixedUpdate stops running
            // the mission.
            checkProgress = false;
            LevelManager::instance.call("LevelFailed",
                                        [](LevelManager& run) { run.LevelFailed(); });
        }
    }
    // TimeTook starts at 0 and goes negative: with a limit of 90 and TimeTook at -30, 60 seconds
    // are left and the dial is two thirds full.
    const float left = TimeTook + limit;
    if (CountDownTimerText) {
        CountDownTimerText->setText(format == ClockFormat::Digits ? numbers::clockDigits(left)
                                                                  : numbers::fixed(left, 1));
    }
    // A limit of 0 would divide by zero here.
    if (CountDownClock && TotaTimeToClearLevel != 0.0f)
        CountDownClock->setFillAmount(left / TotaTimeToClearLevel);
}

// The share is the car's forward coordinate over the finish: 250 of 1000 gives 0.25. It is not
// clamped here, and a finish of 0 gives 0 instead of a division by zero.
void LevelProgressManager::showProgress(int distanceToLevelClearPoint) {
    LevelProgress = distanceToLevelClearPoint != 0
                        ? playerForward() / static_cast<float>(distanceToLevelClearPoint)
                        : 0.0f;
    if (LevelProgressBar) LevelProgressBar->setFillAmount(LevelProgress);
}

void LevelProgressManager::ReachFinishinTime(int distanceToLevelClearPoint, float time) {
    isCheckPointsLevel = true;
    LevelType = 1;
    showProgress(distanceToLevelClearPoint);
    countdown(time, ClockFormat::Digits);
}

bool LevelProgressManager::campaignSelected() {
    // Read without a default, as the missions always have: an absent key is no campaign.
    return Engine::current().prefs().getInt(LevelManager::_MODE_SELECTED, 0) == 1;
}

// The checkpoint flag is set before the mode is tested, so it holds even when the rest of the
// mission is skipped.
void LevelProgressManager::RideXkmInYTime(int distanceToCover, float time) {
    isCheckPointsLevel = true;
    if (!campaignSelected()) return;
    LevelType = 2;
    const PlayerVehicleHandler* handler = PlayerVehicleHandler::instance.get();
    if (!handler) return;
    countdown(time, ClockFormat::Seconds);
    if (checkProgress && handler->distance >= static_cast<float>(distanceToCover)) startClear();
}

void LevelProgressManager::OverTakeXCarsInYTime(int NumberOfCarsToOverTake, float time) {
    isCheckPointsLevel = false;
    if (!campaignSelected()) return;
    LevelType = 3;
    const LevelManager* run = LevelManager::instance.get();
    const int nearMisses = run ? run->TotalNearMisses : 0;
    // The label is written before the check for a car, so it is right even without one: 7 near
    // misses of 20 show 13.
    if (OvertakesLeftText)
        OvertakesLeftText->setText(std::to_string(NumberOfCarsToOverTake - nearMisses));
    if (!PlayerVehicleHandler::instance) return;
    countdown(time, ClockFormat::Seconds);
    if (checkProgress && nearMisses == NumberOfCarsToOverTake) startClear();
}

void LevelProgressManager::ReachXMaxComboInYTime(float maxComboNeeded, float time) {
    isCheckPointsLevel = true;
    if (!campaignSelected()) return;
    LevelType = 4;
    // Keeps the best combo seen since the level began, so a combo that has ended by now still
    // counts towards the target.
    if (const PlayerVehicleHandler* handler = PlayerVehicleHandler::instance.get())
        MaxCombo = std::max(MaxCombo, handler->combo);
    countdown(time, ClockFormat::Seconds);
    if (checkProgress && maxComboNeeded <= static_cast<float>(MaxCombo)) startClear();
}

// Has no countdown, so the level cannot fail on time from here.
void LevelProgressManager::CoverDistance(int distanceToLevelClearPoint) {
    LevelType = 1;
    showProgress(distanceToLevelClearPoint);
}

// Without a LevelManager nothing starts and checkProgress stays up, so the next step tests the
// target again.
void LevelProgressManager::startClear() {
    LevelManager* run = LevelManager::instance.get();
    if (!run) return;
    startRoutine(run->LevelClear());
}

}  // namespace nm
