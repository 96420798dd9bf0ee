#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// An endless road for the stage in "CurrentStageSelected" (0 forest, 1 city, 2 desert; 1 when
// unset): a road set object ("ForestRoad", "CityRoad" or "DesertRoad") holding a few segments
// that are moved ahead of the player once it has left them behind. `onRoadCreated` is called
// with the stage when the road has been built, at the scene's start.
class RoadPool : public Component {
  public:
    static constexpr const char* CURRENT_STAGE_SELECTED_PP = "CurrentStageSelected";
    static constexpr int kStages = 3;
    static InstanceSlot<RoadPool> instance;

    int stage = 1;
    float segmentLength = 100.0f;
    int segmentCount = 6;
    // Road kept behind the player before its last segment moves to the front, m.
    float keepBehind = 100.0f;
    // The car the road follows; the spawned player when not set.
    GameObject* player = nullptr;
    std::function<void(int stage)> onRoadCreated;

    static const char* roadSetName(int stage);
    GameObject* roadSet() const { return roadSet_; }
    // Front to back along the road.
    const std::vector<GameObject*>& segments() const { return segments_; }

  protected:
    void awake() override;
    void start() override;
    void fixedUpdate() override;

  private:
    float playerZ() const;

    GameObject* roadSet_ = nullptr;
    std::vector<GameObject*> segments_;
};

}  // namespace nm
