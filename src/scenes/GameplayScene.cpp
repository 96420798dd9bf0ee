#include <iterator>

#include "driving/CameraFollowScript.h"
#include "driving/CheckPointSpawnManager.h"
#include "driving/EndLessManager.h"
#include "driving/LevelCatalog.h"
#include "driving/LevelManager.h"
#include "driving/LevelProgressManager.h"
#include "driving/ReviveManager.h"
#include "driving/TimeTrialManager.h"
#include "driving/WorldViewUpdater.h"
#include "packages/traffic/GameplayModeHandler.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "profile/SoundManager.h"
#include "scenes/BannerBackgrounds.h"
#include "scenes/GameplayDashboard.h"
#include "scenes/GameplayEndPanels.h"
#include "scenes/GameplayHud.h"
#include "scenes/GameplayMissionHud.h"
#include "scenes/GameplayWorld.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

// Traffic bodies, by the spawner's body index.
constexpr Color kTrafficColors[] = {
    {0.80f, 0.80f, 0.82f, 1.0f}, {0.25f, 0.27f, 0.30f, 1.0f}, {0.62f, 0.12f, 0.10f, 1.0f},
    {0.15f, 0.30f, 0.55f, 1.0f}, {0.90f, 0.85f, 0.70f, 1.0f}, {0.20f, 0.45f, 0.30f, 1.0f},
    {0.95f, 0.95f, 0.95f, 1.0f}, {0.55f, 0.40f, 0.25f, 1.0f},
};

// Wide enough for every lane of a two-way road, deep enough that no step jumps it.
constexpr float kGateWidth = 40.0f;
constexpr float kGateDepth = 4.0f;
constexpr float kTimeTrialSeconds = 120.0f;

// The run's mission, open modes and revive, with their editor values.
MissionParts buildMissionParts(World& world) {
    MissionParts parts;
    parts.mission = &world.create("LevelProgressManager").addComponent<LevelProgressManager>();
    auto& spawner = world.create("CheckPointSpawnManager").addComponent<CheckPointSpawnManager>();
    spawner.LevelSpawnPoints = LevelCatalog::shipped().spawnPoints;
    // Gates span the road; the forest's stand on its own verge line.
    for (GateTemplate* gate :
         {&spawner.CheckPointTemplate, &spawner.LevelClearPointTemplate,
          &spawner.CheckPointForestTemplate, &spawner.LevelClearPointForestTemplate,
          &spawner.CheckPointDesertTemplate, &spawner.LevelClearPointDesertTemplate}) {
        gate->size = {kGateWidth, 4.0f, kGateDepth};
    }
    parts.spawner = &spawner;
    parts.timeTrial = &world.create("TimeTrialManager").addComponent<TimeTrialManager>();
    parts.timeTrial->time = kTimeTrialSeconds;
    world.create("EndLessManager").addComponent<EndLessManager>();
    parts.revive = &world.create("ReviveManager").addComponent<ReviveManager>();
    return parts;
}

// The HUD, the mission and end panels, the dashboard, and the components that tie the run
// together.
void buildRunDisplays(Engine& engine, LevelManager& run, const GameplayWorld& scene,
                      const MissionParts& mission) {
    World& world = engine.world();
    UiBuilder ui(world);
    const GameplayHud hud = GameplayHud::build(engine, run);
    buildMissionHud(ui, run, mission);
    buildEndPanels(ui, run);
    buildGameplayDashboard(engine, run, scene);
    run.MainCameraCompopnent = scene.camera;
    scene.hub->gameplayCanvas = hud.gameplayCanvas;
    scene.hub->controls = hud.controls;
    // Looking around the car clears the screen of the run's display and controls.
    scene.orbit->Canvas = run.GameplayCanvasParent;

    // Last, so that it sees the frame as every other component left it.
    auto& view = world.create("WorldView").addComponent<WorldViewUpdater>();
    view.view = &engine.worldView();
    view.mainCamera = scene.camera;
    view.chaseCamera = scene.chase;
    view.cameraRig = scene.cameraRig;
    view.skyMaterial = scene.sky;
    view.sun = scene.sun;
    view.snow = scene.snow;
    view.speedLines = run.SpeedParticle;
    view.trafficColors.assign(std::begin(kTrafficColors), std::end(kTrafficColors));

    // The crash sound is one of the sound manager's effect sources: sound off silences it too.
    auto& crash = world.create("CrashSound").addComponent<AudioSource>();
    crash.clip = ClipSynth::crash();
    run.crashSound = &crash;
    hud.sound->allaudioSources.push_back(&crash.gameObject());
}

}  // namespace

void buildGameplayScene(Engine& engine) {
    World& world = engine.world();
    const GameplayWorld scene = GameplayWorld::build(engine);
    auto& run = world.create("LevelManager").addComponent<LevelManager>();
    const MissionParts mission = buildMissionParts(world);
    // Before the HUD, so the driving controls in the MREC's corner draw over its background.
    UiBuilder ui(world);
    buildBannerBackgrounds(ui);
    run.LevelCredentials = LevelCatalog::shipped().credentials;
    // The frame that loads the run also destroys the scene before it: the rest comes next frame.
    engine.scenes().buildNextFrame(
        [scene, mission, &run](Engine& next) { buildRunDisplays(next, run, scene, mission); });
}

}  // namespace nm
