#include <iterator>

#include "driving/CameraFollowScript.h"
#include "driving/LevelCatalog.h"
#include "driving/LevelManager.h"
#include "driving/WorldViewUpdater.h"
#include "packages/traffic/GameplayModeHandler.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "scenes/BannerBackgrounds.h"
#include "scenes/GameplayHud.h"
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

void wireLevelManager(LevelManager& run, const GameplayHud& hud) {
    run.LevelCredentials = LevelCatalog::shipped().credentials;
    run.Canvas = hud.Canvas;
    run.GameplayCanvasParent = hud.GameplayCanvasParent;
    run.LoadingPanel = hud.LoadingPanel;
    run.StaticLoadingPanel = hud.StaticLoadingPanel;
    run.LevelClearPanel = hud.LevelClearPanel;
    run.LevelFailPanel = hud.LevelFailPanel;
    run.RevivePanel = hud.RevivePanel;
    run.LevelProgressBar = hud.LevelProgressBar;
    run.CountdownTimer = hud.CountdownTimer;
    run.OvertakesLeft = hud.OvertakesLeft;
    run.levelObjectivePanel = hud.levelObjectivePanel;
    run.hitCountPanel = hud.hitCountPanel;
    run.gamePlayCanvas = hud.gamePlayCanvas;
    run.GamePlayStaticPanel = hud.GamePlayStaticPanel;
    run.GameplayPanel = hud.GameplayPanel;
    run.ControlsPanel = hud.ControlsPanel;
    run.skipLevelButton = hud.skipLevelButton;
    run.skipLevelButton1 = hud.skipLevelButton1;
    run.nitroRewardBtn = hud.nitroRewardBtn;
    run.GasButton = hud.GasButton;
    run.LeftTurnButton = hud.LeftTurnButton;
    run.RightTurnButton = hud.RightTurnButton;
    run.tickAutomatic = hud.tickAutomatic;
    run.tickManual = hud.tickManual;
    run.LevelClearFillBar = hud.LevelClearFillBar;
    run.LevelFailedFillBar = hud.LevelFailedFillBar;
}

}  // namespace

void buildGameplayScene(Engine& engine) {
    World& world = engine.world();
    const GameplayWorld scene = GameplayWorld::build(engine);
    auto& run = world.create("LevelManager").addComponent<LevelManager>();
    // Before the HUD, so the driving controls in the MREC's corner draw over its background.
    UiBuilder ui(world);
    buildBannerBackgrounds(ui);
    const GameplayHud hud = GameplayHud::build(engine);
    wireLevelManager(run, hud);
    scene.hub->gameplayCanvas = hud.gameplayCanvas;
    scene.hub->controls = hud.controls;
    // Looking around the car clears the screen of the run's display and controls.
    scene.orbit->Canvas = hud.GameplayCanvasParent;

    // Last, so that it sees the frame as every other component left it.
    auto& view = world.create("WorldView").addComponent<WorldViewUpdater>();
    view.view = &engine.worldView();
    view.mainCamera = scene.camera;
    view.chaseCamera = scene.chase;
    view.cameraRig = scene.cameraRig;
    view.skyMaterial = scene.sky;
    view.sun = scene.sun;
    view.snow = scene.snow;
    view.trafficColors.assign(std::begin(kTrafficColors), std::end(kTrafficColors));

    auto& music = world.create("Music").addComponent<AudioSource>();
    music.clip = ClipSynth::music();
    music.setLoop(true);
    music.setVolume(0.2f);
    music.playOnAwake = true;
}

}  // namespace nm
