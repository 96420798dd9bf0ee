#pragma once

#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

class Button;

// The stages panel of the open modes: three stages (1 forest, 2 snow, 3 desert) with three times
// of day each (1 noon, 2 evening, 3 night), their locks by player level, and the start button.
class StageManager : public Component {
  public:
    static InstanceSlot<StageManager> instance;
    // The player level that opens each stage (rows) at each time of day (columns).
    static constexpr std::array<std::array<int, 3>, 3> kFromLevel{
        {{1, 10, 16}, {12, 18, 28}, {22, 30, 36}}};

    int CurrentStageSelected = 1;
    int CurrentTimeSelected = 1;
    Button* StartGameButton = nullptr;

    // Stage order, three entries each.
    std::vector<GameObject*> StagesSpecsPanels;
    std::vector<GameObject*> CurrentStages;
    // Time order: noon, evening, night.
    std::vector<GameObject*> TimeOfDays;

    GameObject* Stage1NoonLock = nullptr;
    GameObject* Stage1EveningLock = nullptr;
    GameObject* Stage1NightLock = nullptr;
    GameObject* Stage2NoonLock = nullptr;
    GameObject* Stage2EveningLock = nullptr;
    GameObject* Stage2NightLock = nullptr;
    GameObject* Stage3NoonLock = nullptr;
    GameObject* Stage3EveningLock = nullptr;
    GameObject* Stage3NightLock = nullptr;

    GameObject* Stage1NoonCurrentGlow = nullptr;
    GameObject* Stage1EveningCurrentGlow = nullptr;
    GameObject* Stage1NightCurrentGlow = nullptr;
    GameObject* Stage2NoonCurrentGlow = nullptr;
    GameObject* Stage2EveningCurrentGlow = nullptr;
    GameObject* Stage2NightCurrentGlow = nullptr;
    GameObject* Stage3NoonCurrentGlow = nullptr;
    GameObject* Stage3EveningCurrentGlow = nullptr;
    GameObject* Stage3NightCurrentGlow = nullptr;

    void UnlockStagesTimes();
    void ShowStagesSpecsPanels(int choice);
    void SelectTime(int choice);
    // k = 1 stage 1 noon, 2 stage 1 evening, ... 9 stage 3 night; any other k hides all nine.
    void SetCurrentTimeGlow(int k);
    void EnableDisableGameStartButton(int choice);

    // The nine locks and highlights in stage-time order (stage 1 noon first).
    std::array<GameObject*, 9> stageTimeLocks() const;
    std::array<GameObject*, 9> stageTimeGlows() const;

  protected:
    void awake() override;
    void start() override;

  private:
    bool noonOpen(int stage) const;
};

}  // namespace nm
