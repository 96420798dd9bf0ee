#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace nm {

class GameObject;

// What the main menu asks of the garage, the modes and stages panels and the tutorial. Each
// of those owners fills its steps and objects when the scene is built; a step left unset is
// logged and skipped, so the menu works while a panel's owner is missing.
struct MenuPeers {
    using Step = std::function<void()>;
    using ChoiceStep = std::function<void(int)>;
    using Choice = std::function<int()>;

    // ModesManager: the static `ModeSelected` (1..4) and `DirectionSelected` (1..2).
    Choice ModeSelected;
    Choice DirectionSelected;
    Step UnlockModes;
    ChoiceStep ShowModes;
    // The four mode description panels and the first mode's highlight.
    std::vector<GameObject*> ModesSpecs;
    GameObject* FirstModeGlow = nullptr;

    // StageManager: `CurrentStageSelected` and `CurrentTimeSelected` (1..3).
    Choice CurrentStageSelected;
    Choice CurrentTimeSelected;
    Step UnlockStagesTimes;
    ChoiceStep ShowStagesSpecsPanels;
    // The three stage description panels.
    std::vector<GameObject*> StagesSpecsPanels;

    // GarageManager.
    Step SetDefaultVehicle;
    Step UnlockVehicles;
    Step UnlockAllVehicles;
    Step GarageStart;

    // FTUEManager's tutorial arrows 1 and 2.
    GameObject* TutorialArrow1 = nullptr;
    GameObject* TutorialArrow2 = nullptr;

    // Runs `step`, or logs "<owner> is empty: <name> skipped" when its owner set none.
    static void run(const Step& step, std::string_view owner, std::string_view name);
    static void run(const ChoiceStep& step, int choice, std::string_view owner,
                    std::string_view name);
    // The choice, or `fallback` (logged as above) when its owner set none.
    static int read(const Choice& choice, int fallback, std::string_view owner,
                    std::string_view name);
    // Whether any of `panels` is shown.
    static bool anyShown(const std::vector<GameObject*>& panels);
};

}  // namespace nm
