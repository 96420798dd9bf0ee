#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

class Button;
class Text;

// The modes panel: the four modes (1 levels, 2 endless, 3 time trial, 4 free ride), the road
// direction of the three open modes (1 one-way, 2 two-way), their locks by player level and
// their high scores. The levels mode goes on to the level list, the others to the stages.
class ModesManager : public Component {
  public:
    static InstanceSlot<ModesManager> instance;
    // The chosen mode; kept for the life of the process, across scene loads.
    static int ModeSelected;

    int DirectionSelected = 1;
    int PlayerLevel = 1;

    // Mode order, four entries each.
    std::vector<GameObject*> CurrentModesGlow;
    std::vector<GameObject*> ModesSpecs;
    std::vector<GameObject*> SelectDirectionsPanel;

    Button* EndlessStageSelectButton = nullptr;
    Button* TimeTrialStageSelectButton = nullptr;
    Button* FreeRideStageSelectButton = nullptr;

    GameObject* EndlessOneWayLock = nullptr;
    GameObject* EndlessTwoWayLock = nullptr;
    GameObject* TimeTrialOneWayLock = nullptr;
    GameObject* TimeTrialTwoWayLock = nullptr;
    GameObject* FreeRideOneWayLock = nullptr;
    GameObject* FreeRideTwoWayLock = nullptr;

    GameObject* CurrentEndlessOneWayGlow = nullptr;
    GameObject* CurrentEndlessTwoWayGlow = nullptr;
    GameObject* CurrentTimeTrialOneWayGlow = nullptr;
    GameObject* CurrentTimeTrialTwoWayGlow = nullptr;
    GameObject* CurrentFreeRideOneWayGlow = nullptr;
    GameObject* CurrentFreeRideTwoWayGlow = nullptr;

    GameObject* SelectDirectionPanel = nullptr;
    GameObject* OneWayTextLabel = nullptr;
    GameObject* TwoWayTextLabel = nullptr;

    Text* EndlessHighScoreText = nullptr;
    Text* TimeTrialHighScoreText = nullptr;
    Text* FreeRideHighScoreText = nullptr;

    void UnlockAllModes();
    void UnlockModes();
    void SetHighScores();
    void ShowModes(int choice);
    void SelectMode(int choice);
    void SelectEndlessModesDirection(int d);
    void SelectTimeTrialModesDirection(int d);
    void SelectFreeRideModesDirection(int d);
    void DisableAllCurrentDirectionOneWayGlows();

  protected:
    void awake() override;
    void start() override;

  private:
    // One mode-direction with its key, its lock and the player level that opens it.
    struct Gate {
        std::string_view key;
        GameObject* lock;
        int fromLevel;
    };
    std::array<Gate, 6> gates() const;
    // The direction keys and highlights of an open mode.
    struct OpenMode {
        std::string_view oneWayKey;
        std::string_view directionKey;
        GameObject* oneWayGlow;
        GameObject* twoWayGlow;
    };
    void selectDirection(const OpenMode& mode, int d);
    OpenMode endless() const;
    OpenMode timeTrial() const;
    OpenMode freeRide() const;
    std::array<Button*, 3> stageSelectButtons() const;
};

}  // namespace nm
