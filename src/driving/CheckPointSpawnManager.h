#pragma once

#include <vector>

#include "driving/LevelSpawnPoints.h"
#include "platform/Component.h"
#include "platform/InstanceSlot.h"
#include "platform/Math.h"
#include "platform/WorldView.h"

namespace nm {

class GameObject;

// What a placed gate is made of: where it stands across the road (its own x and y) and the
// size of its trigger.
struct GateTemplate {
    Vec3 position;
    Vec3 size{24.0f, 4.0f, 2.0f};
};

// Places a campaign level's finish point and checkpoints on the road of its stage, with their
// markers on the progress strip, and a time trial's checkpoints, 3 s after the run starts.
class CheckPointSpawnManager : public Component {
  public:
    static constexpr const char* _MODE_SELECTED = "ModeSelected";
    static constexpr const char* _CURRENT_LEVEL_PP = "CurrentLevel";
    static constexpr double kPlacementDelay = 3.0;
    static InstanceSlot<CheckPointSpawnManager> instance;

    // The city templates double as the time trial's.
    GateTemplate CheckPointTemplate;
    GateTemplate LevelClearPointTemplate;
    GateTemplate CheckPointForestTemplate;
    GateTemplate LevelClearPointForestTemplate;
    GateTemplate CheckPointDesertTemplate;
    GateTemplate LevelClearPointDesertTemplate;
    // The progress strip that carries a flag per checkpoint.
    GameObject* LevelProgrressFillBar = nullptr;
    std::vector<nm::LevelSpawnPoints> LevelSpawnPoints;

    void SetCampaignLevelCheckPoints();
    void SetTimerLevelCheckPoints();
    // The finish of `level`; 0 when the level has none or no record.
    int finishOf(int level) const;
    // What has been placed, for the renderer.
    const std::vector<WorldGate>& gates() const { return gates_; }

  protected:
    void awake() override;
    void start() override;

  private:
    const nm::LevelSpawnPoints* record(int level) const;
    GameObject& placeFinish(const GateTemplate& gate, Vec3 at);
    GameObject& placeCheckPoint(const GateTemplate& gate, Vec3 at, int timeToAdd);
    void placeFlag(float share);
    std::vector<WorldGate> gates_;
    int checkPoints_ = 0;
};

}  // namespace nm
