#pragma once

namespace nm {

class CheckPointSpawnManager;
class LevelManager;
class LevelProgressManager;
class ReviveManager;
class TimeTrialManager;
class UiBuilder;

// The run's components that own the heads-up strips.
struct MissionParts {
    LevelProgressManager* mission = nullptr;
    TimeTrialManager* timeTrial = nullptr;
    ReviveManager* revive = nullptr;
    CheckPointSpawnManager* spawner = nullptr;
};

// Fills the heads-up strips of the run with the mission's labels: the objective, the progress
// strip with its car icon and checkpoint flags, the countdown clock, the bonus seconds, the
// overtakes left and the hits left; points the parts' fields at them.
void buildMissionHud(UiBuilder& ui, LevelManager& run, const MissionParts& parts);

}  // namespace nm
