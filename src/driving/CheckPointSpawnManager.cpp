/*
 * Builds a level's gates from its spawn record. Start reads the mode and schedules one of two
 * placement methods, which look up the current level's record and create trigger objects along z.
 * Campaign levels choose templates by road stage and also get a finish and strip flags; time
 * trials get checkpoints only. Each gate is also noted in gates_, which must stay in step with the
 * objects because the renderer draws from it.
 */
#include "driving/CheckPointSpawnManager.h"

#include <string>

#include "driving/CheckPoint.h"
#include "driving/CheckPointFlag.h"
#include "driving/LevelClearPoint.h"
#include "driving/LevelProgressManager.h"
#include "packages/traffic/RoadPool.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"

namespace nm {

InstanceSlot<CheckPointSpawnManager> CheckPointSpawnManager::instance{
    "CheckPointSpawnManager.instance"};

namespace {

constexpr int kForest = 0;
constexpr int kCity = 1;

// City is the fallback when there is no road pool.
int roadStage() {
    const RoadPool* road = RoadPool::instance.get();
    return road ? road->stage : kCity;
}

bool checkPointsLevel() {
    const LevelProgressManager* mission = LevelProgressManager::instance.get();
    return mission && mission->isCheckPointsLevel;
}

}  // namespace

void CheckPointSpawnManager::awake() {
    instance.set(this);
}

void CheckPointSpawnManager::start() {
    // A missing preference counts as mode 1; modes other than 1 and 3 place nothing.
    const int mode = prefs().getInt(_MODE_SELECTED, 1);
    // By then the mission has said whether its level uses checkpoints.
    if (mode == 1)
        invoke("SetCampaignLevelCheckPoints", kPlacementDelay,
               [this] { SetCampaignLevelCheckPoints(); });
    if (mode == 3)
        invoke("SetTimerLevelCheckPoints", kPlacementDelay, [this] { SetTimerLevelCheckPoints(); });
}

// Levels count from 1, entries from 0. With 10 records, level 10 gives entry 9, while 0 and 11
// give null. The pointer goes stale if the vector is resized.
const nm::LevelSpawnPoints* CheckPointSpawnManager::record(int level) const {
    if (level < 1 || level > static_cast<int>(LevelSpawnPoints.size())) return nullptr;
    return &LevelSpawnPoints[static_cast<size_t>(level - 1)];
}

int CheckPointSpawnManager::finishOf(int level) const {
    const nm::LevelSpawnPoints* points = record(level);
    return points ? points->EndDistanceZ : 0;
}

void CheckPointSpawnManager::SetCampaignLevelCheckPoints() {
    const int stage = roadStage();
    const int level = prefs().getInt(_CURRENT_LEVEL_PP, 1);
    const nm::LevelSpawnPoints* points = record(level);
    if (!points) {
        Debug::warning("No spawn points for level " + std::to_string(level) + ": none placed");
        return;
    }
    // Level 1 gets its finish before the mission is asked, so it has one even when the mission
    // uses no checkpoints.
    if (level == 1)
        placeFinish(LevelClearPointTemplate, {0.0f, 0.0f, static_cast<float>(finishOf(1))});
    if (!checkPointsLevel()) return;

    const auto end = static_cast<float>(points->EndDistanceZ);
    // A distance of 0 stands for no finish, as in finishOf.
    if (points->EndDistanceZ != 0) {
        if (stage == kForest) {
            // Forest gates keep their template's x and y; city and desert gates stand at 0, 0.
            // Only z comes from the record.
            const Vec3 own = LevelClearPointForestTemplate.position;
            placeFinish(LevelClearPointForestTemplate, {own.x, own.y, end});
        } else if (stage == kCity) {
            placeFinish(LevelClearPointTemplate, {0.0f, 0.0f, end});
        } else {
            placeFinish(LevelClearPointDesertTemplate, {0.0f, 0.0f, end});
        }
    }
    for (const CheckpointPosition& checkpoint : points->CheckpointPosition) {
        const float z = checkpoint.SpawnPosition.z;
        if (stage == kForest) {
            const Vec3 own = CheckPointForestTemplate.position;
            placeCheckPoint(CheckPointForestTemplate, {own.x, own.y, z}, checkpoint.timeToAdd);
        } else {
            placeCheckPoint(stage == kCity ? CheckPointTemplate : CheckPointDesertTemplate,
                            {0.0f, 0.0f, z}, checkpoint.timeToAdd);
        }
    }
    // The share is the checkpoint's part of the way: z 500 with the finish at 2000 gives 0.25.
    // Without a finish it is 0, which avoids dividing by zero.
    for (const CheckpointPosition& checkpoint : points->CheckpointPosition)
        placeFlag(end != 0.0f ? checkpoint.SpawnPosition.z / end : 0.0f);
}

// Places city gates whatever the stage, and returns without a warning when the level has no
// record.
void CheckPointSpawnManager::SetTimerLevelCheckPoints() {
    const nm::LevelSpawnPoints* points = record(prefs().getInt(_CURRENT_LEVEL_PP, 1));
    if (!points || !checkPointsLevel()) return;
    for (const CheckpointPosition& checkpoint : points->CheckpointPosition) {
        placeCheckPoint(CheckPointTemplate, {0.0f, 0.0f, checkpoint.SpawnPosition.z},
                        checkpoint.timeToAdd);
    }
}

GameObject& CheckPointSpawnManager::placeFinish(const GateTemplate& gate, Vec3 at) {
    GameObject& object = engine().world().create("LevelClearPoint");
    object.transform().localPosition = at;
    auto& trigger = object.addComponent<BoxCollider>();
    trigger.setSize(gate.size);
    trigger.setTrigger(true);
    object.addComponent<LevelClearPoint>();
    gates_.push_back({at.z, GateKind::Finish, 0});
    return object;
}

GameObject& CheckPointSpawnManager::placeCheckPoint(const GateTemplate& gate, Vec3 at,
                                                    int timeToAdd) {
    // The running count gives each checkpoint its own name, from CheckPoint1 on.
    GameObject& object = engine().world().create("CheckPoint" + std::to_string(++checkPoints_));
    object.transform().localPosition = at;
    // The collider goes on before CheckPoint, whose onEnable looks it up. TimeToAdd can follow, as
    // it is read only when a car enters.
    auto& trigger = object.addComponent<BoxCollider>();
    trigger.setSize(gate.size);
    trigger.setTrigger(true);
    object.addComponent<CheckPoint>().TimeToAdd = timeToAdd;
    gates_.push_back({at.z, GateKind::Checkpoint, 0});
    return object;
}

void CheckPointSpawnManager::placeFlag(float share) {
    // Without a strip only the flag is dropped; the gates on the road are already placed.
    if (!LevelProgrressFillBar) {
        Debug::log("LevelProgrressFillBar is NULL");
        return;
    }
    GameObject& marker = engine().world().createUI("CheckPointFlag", LevelProgrressFillBar);
    marker.rect().sizeDelta = {14.0f, 40.0f};
    // Keeps the marker from catching touches meant for the interface.
    marker.addComponent<Image>().raycastTarget = false;
    marker.addComponent<CheckPointFlag>().SetFlagPostion(share);
}

}  // namespace nm
