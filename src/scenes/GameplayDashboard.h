#pragma once

namespace nm {

class Engine;
class LevelManager;
struct GameplayWorld;

// The run's in-play interface on top of the panels GameplayHud lays out: the dashboard's labels,
// the nitro gauge and offers, the start countdown, the control tutorial's hints, the results
// panel, and the player's car's flames and brake lights.
void buildGameplayDashboard(Engine& engine, LevelManager& run, const GameplayWorld& scene);

}  // namespace nm
