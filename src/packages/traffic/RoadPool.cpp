/*
 * Builds a fixed number of road segments once and then recycles them, so the road never runs out
 * while the player drives along +z. The start step picks the road set from the saved stage, lays
 * the segments out from behind the player and reports the stage. Each physics step then moves
 * passed segments from the rear to the front. Positions are local to the road set, and segments_
 * stays sorted by rising z, so only its first entry needs checking.
 */
#include "packages/traffic/RoadPool.h"

#include <algorithm>
#include <string>

#include "packages/traffic/PlayerVehicleHandler.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"

namespace nm {

InstanceSlot<RoadPool> RoadPool::instance{"RoadPool.instance"};

const char* RoadPool::roadSetName(int stage) {
    switch (stage) {
        case 0:
            return "ForestRoad";
        case 2:
            return "DesertRoad";
        default:
            return "CityRoad";
    }
}

void RoadPool::awake() {
    instance.set(this);
}

void RoadPool::start() {
    stage = prefs().getInt(CURRENT_STAGE_SELECTED_PP, 1);
    if (stage < 0 || stage >= kStages) {
        Debug::warning("Unknown stage " + std::to_string(stage) + ": city road used");
        stage = 1;
    }
    roadSet_ = &engine().world().create(roadSetName(stage), &gameObject());
    // With the player at 0 and the default sizes the segments start at -100, 0 and so on to 400,
    // covering the road up to 500.
    const float first = playerZ() - roadSet_->position().z - keepBehind;
    for (int i = 0; i < segmentCount; ++i) {
        GameObject& segment = engine().world().create("Segment" + std::to_string(i), roadSet_);
        segment.transform().localPosition = {0.0f, 0.0f,
                                             first + segmentLength * static_cast<float>(i)};
        segments_.push_back(&segment);
    }
    if (onRoadCreated) onRoadCreated(stage);
}

float RoadPool::playerZ() const {
    if (player) return player->position().z;
    if (auto* handler = PlayerVehicleHandler::instance.get())
        return handler->gameObject().position().z;
    return 0.0f;
}

void RoadPool::fixedUpdate() {
    if (segments_.empty()) return;
    // In the road set's own space, where a segment spans [its z, its z + length).
    const float z = playerZ() - roadSet_->position().z;
    // A negative keepBehind would take a segment away while the player is still on it.
    const float behind = std::max(keepBehind, 0.0f);
    // Loops because a fast or displaced player may pass several segments in one step.
    while (z - (segments_.front()->transform().localPosition.z + segmentLength) > behind) {
        GameObject* passed = segments_.front();
        segments_.erase(segments_.begin());
        // A lone segment has no neighbour to join, so it goes to the player's own z.
        const float front =
            segments_.empty() ? z : segments_.back()->transform().localPosition.z + segmentLength;
        passed->transform().localPosition.z = front;
        segments_.push_back(passed);
    }
}

}  // namespace nm
