#pragma once

namespace nm {

class Engine;
class GameObject;
class Image;
class MobileControls;

// The gameplay scene's interface as its editor data would lay it out: the run's panels, the
// heads-up strips and the on-screen driving controls, under the names the run switches.
struct GameplayHud {
    GameObject* Canvas = nullptr;
    GameObject* GameplayCanvasParent = nullptr;
    GameObject* gameplayCanvas = nullptr;  // the traffic package's own
    GameObject* LoadingPanel = nullptr;
    GameObject* StaticLoadingPanel = nullptr;
    GameObject* LevelClearPanel = nullptr;
    GameObject* LevelFailPanel = nullptr;
    GameObject* RevivePanel = nullptr;
    GameObject* LevelProgressBar = nullptr;
    GameObject* CountdownTimer = nullptr;
    GameObject* OvertakesLeft = nullptr;
    GameObject* levelObjectivePanel = nullptr;
    GameObject* hitCountPanel = nullptr;
    GameObject* gamePlayCanvas = nullptr;
    GameObject* GamePlayStaticPanel = nullptr;
    GameObject* GameplayPanel = nullptr;
    GameObject* ControlsPanel = nullptr;
    GameObject* skipLevelButton = nullptr;
    GameObject* skipLevelButton1 = nullptr;
    GameObject* nitroRewardBtn = nullptr;
    GameObject* GasButton = nullptr;
    GameObject* LeftTurnButton = nullptr;
    GameObject* RightTurnButton = nullptr;
    GameObject* tickAutomatic = nullptr;
    GameObject* tickManual = nullptr;
    Image* LevelClearFillBar = nullptr;
    Image* LevelFailedFillBar = nullptr;
    MobileControls* controls = nullptr;

    static GameplayHud build(Engine& engine);
};

}  // namespace nm
