#pragma once

#include "packages/traffic/RacerSettings.h"
#include "packages/traffic/RoadLayout.h"
#include "packages/traffic/TrafficMode.h"
#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

class MobileControls;

// The hub of a traffic run: reads the traffic mode from "SelectedModeIndex" when created, owns
// the road's lanes and the package's settings, and when the scene starts spawns the player's
// car at its spawn point and shows its gameplay canvas.
class GameplayModeHandler : public Component {
  public:
    static constexpr const char* SELECTED_MODE_INDEX_PP = "SelectedModeIndex";
    static InstanceSlot<GameplayModeHandler> instance;

    TrafficMode trafficMode = TrafficMode::OneWay;
    RoadLayout roadLayout;
    RacerSettings settings;
    // The player's car (made hidden by VehicleFactory::createPlayer) and where it starts; without
    // a spawn point it starts at z = 0 in the first lane of its own direction.
    GameObject* player = nullptr;
    GameObject* spawnPoint = nullptr;
    GameObject* gameplayCanvas = nullptr;
    // Given the spawned car to drive.
    MobileControls* controls = nullptr;

    void spawnPlayer();
    void enableGameplayCanvas(bool enabled);

    // The running handler's road and settings, or the defaults when there is none.
    static const RoadLayout& activeRoad();
    static const RacerSettings& activeSettings();

  protected:
    void awake() override;
    void start() override;
};

}  // namespace nm
