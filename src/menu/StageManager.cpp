/*
 * Drives the choice of stage and time of day from the lock objects themselves: unlocking hides
 * locks by the stored player level, and a stage counts as open when its noon lock is hidden.
 * Choosing a stage redraws its panels, sets the start button and, if the stage is open, goes on to
 * select noon; choosing a time lights one of the nine highlights. The locks must be updated before
 * a stage is shown, because their state is read back from the scene.
 */
#include "menu/StageManager.h"

#include "menu/MenuObjects.h"
#include "platform/PrefStore.h"
#include "platform/ui/Button.h"
#include "profile/PrefKeys.h"

namespace nm {

InstanceSlot<StageManager> StageManager::instance{"StageManager.instance"};

void StageManager::awake() {
    instance.set(this);
}

void StageManager::start() {
    setShown(StagesSpecsPanels, false);
    setShown(CurrentStages, false);
    UnlockStagesTimes();
}

std::array<GameObject*, 9> StageManager::stageTimeLocks() const {
    return {Stage1NoonLock, Stage1EveningLock, Stage1NightLock,
            Stage2NoonLock, Stage2EveningLock, Stage2NightLock,
            Stage3NoonLock, Stage3EveningLock, Stage3NightLock};
}

std::array<GameObject*, 9> StageManager::stageTimeGlows() const {
    return {Stage1NoonCurrentGlow, Stage1EveningCurrentGlow, Stage1NightCurrentGlow,
            Stage2NoonCurrentGlow, Stage2EveningCurrentGlow, Stage2NightCurrentGlow,
            Stage3NoonCurrentGlow, Stage3EveningCurrentGlow, Stage3NightCurrentGlow};
}

void StageManager::UnlockStagesTimes() {
    const int level = prefs().getInt(PrefKeys::PLAYER_LEVEL_PP, 1);
    const auto locks = stageTimeLocks();
    for (size_t stage = 0; stage < kFromLevel.size(); ++stage) {
        for (size_t time = 0; time < kFromLevel[stage].size(); ++time) {
            // Locks are only hidden here, never shown again. Level 12 opens noon and evening of
            // stage 1 and noon of stage 2.
            if (level >= kFromLevel[stage][time]) setShown(locks[stage * 3 + time], false);
        }
    }
}

bool StageManager::noonOpen(int stage) const {
    if (stage < 1 || stage > 3) return false;
    const GameObject* lock = stageTimeLocks()[static_cast<size_t>(stage - 1) * 3];
    // A lock that is not set counts as closed, which keeps the start button off.
    return lock && !lock->activeSelf();
}

void StageManager::ShowStagesSpecsPanels(int choice) {
    CurrentStageSelected = choice;
    setShown(StagesSpecsPanels, false);
    setShown(CurrentStages, false);
    setShown(entry(StagesSpecsPanels, choice - 1), true);
    setShown(entry(CurrentStages, choice - 1), true);
    EnableDisableGameStartButton(choice);
    setShown(TimeOfDays, false);
    if (noonOpen(choice)) SelectTime(1);
}

void StageManager::SelectTime(int choice) {
    CurrentTimeSelected = choice;
    setShown(TimeOfDays, false);
    setShown(entry(TimeOfDays, choice - 1), true);
    // Stage 2 evening gives 2 + 3 * 1 = 5, the fifth highlight.
    SetCurrentTimeGlow(choice + 3 * (CurrentStageSelected - 1));
}

void StageManager::SetCurrentTimeGlow(int k) {
    const auto glows = stageTimeGlows();
    for (GameObject* glow : glows) setShown(glow, false);
    if (k >= 1 && k <= 9) setShown(glows[static_cast<size_t>(k - 1)], true);
}

void StageManager::EnableDisableGameStartButton(int choice) {
    if (StartGameButton) StartGameButton->interactable = noonOpen(choice);
}

}  // namespace nm
