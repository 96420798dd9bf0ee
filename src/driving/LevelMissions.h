#pragma once

#include <optional>

namespace nm {

enum class MissionKind { CoverDistance, ReachFinish, RideDistance, OvertakeCars, ReachCombo };

// The mission of one campaign level: its kind, its target (near misses to overtake, kilometres
// to ride, the combo to reach; none for the finish-point missions) and its time limit.
struct LevelMission {
    MissionKind kind = MissionKind::ReachFinish;
    float target = 0.0f;
    float limit = 0.0f;         // seconds; 0 for the level without a clock
    bool showsProgress = true;  // the progress strip of a finish-point mission
};

namespace LevelMissions {

constexpr int kCoverDistanceGoal = 1000;  // level 1 measures its progress against 1000 m

// The mission of `level`, fixed per level number; none outside 1 to 60.
std::optional<LevelMission> of(int level);

}  // namespace LevelMissions
}  // namespace nm
