#include "scenes/GameplayHud.h"

#include <string>

#include "driving/LevelManager.h"
#include "menu/SettingsManager.h"
#include "packages/vehicles/ControlButton.h"
#include "packages/vehicles/MobileControls.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PressOnFocusLoss.h"
#include "platform/ui/Text.h"
#include "profile/Scene.h"
#include "scenes/AdSafeArea.h"
#include "scenes/DesktopSettingsRows.h"
#include "scenes/SceneSound.h"
#include "scenes/SettingsRows.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

// The loading panel covers the run until the gameplay canvas comes up.
constexpr double kLoadingSeconds = 5.0;
constexpr float kControlSize = 190.0f;
// A control's centre from the screen's edges, and from its neighbour's centre.
constexpr float kEdge = 140.0f;
constexpr float kControlPitch = 220.0f;
// The strips at the top: one row for the mission, the next for its progress and clock.
constexpr float kFirstRow = -40.0f;
constexpr float kRowStep = 80.0f;
constexpr float kStripWidth = 420.0f;
// A strip's centre from the side of the screen it keeps to.
constexpr float kStripInset = 20.0f + kStripWidth * 0.5f;

Image& backdrop(GameObject& object, Color color) {
    auto& image = object.addComponent<Image>();
    image.color = color;
    return image;
}

Image& fillBar(UiBuilder& ui, GameObject& parent, std::string name, Vec2 anchor, Vec2 size) {
    GameObject& object = ui.panel(parent, std::move(name));
    UiBuilder::place(object, anchor, {}, size);
    Image& bar = backdrop(object, UiBuilder::kAccent);
    bar.type = ImageType::Filled;
    bar.raycastTarget = false;
    return bar;
}

// A strip of the heads-up display. Its labels belong to the parts that fill it (the mission,
// the countdown, the hits left), so it starts as an empty band in its place.
GameObject& strip(UiBuilder& ui, GameObject& parent, std::string name, Vec2 anchor, Vec2 position) {
    GameObject& object = ui.panel(parent, std::move(name));
    UiBuilder::place(object, anchor, position, {kStripWidth, 64.0f});
    return object;
}

// A driving control held while the finger is on it, placed on the controls panel's own canvas.
ControlButton& control(UiBuilder& ui, GameObject& parent, const std::string& name,
                       std::string caption, LevelManager::ControlPlace place) {
    Button& button = ui.button(parent, name, std::move(caption), nullptr);
    LevelManager::place(button.gameObject(), place);
    button.gameObject().rect().sizeDelta = {kControlSize, kControlSize};
    return button.gameObject().addComponent<ControlButton>();
}

// The pause page and its settings page (gas choice), both under `PausePanel`.
SoundManager& buildPauseMenu(UiBuilder& ui, GameObject& canvas, LevelManager& run) {
    // The world is not drawn behind a paused run, so the panel brings its own backdrop.
    run.PausePanel = &ui.panel(canvas, "PausePanel", false, UiBuilder::kBackdrop);
    // Both pages keep clear of the medium rectangle the pause brings up.
    run.pausePanel = &ui.panel(*run.PausePanel, "pausePanel", false);
    AdSafeArea::keepClear(*run.pausePanel, AdSafeArea::Box::Mrec);
    Text& title = ui.label(*run.pausePanel, "PauseTitle", "PAUSED", 72);
    UiBuilder::place(title.gameObject(), {0.5f, 0.72f}, {}, {600.0f, 100.0f});
    Button& resume = ui.button(*run.pausePanel, "Resume", "Resume", [&run] { run.Resume(); });
    UiBuilder::place(resume.gameObject(), {0.5f, 0.5f}, {}, {360.0f, 100.0f});
    resume.gameObject().addComponent<BackKey>();
    Button& settings =
        ui.button(*run.pausePanel, "showSetting", "Settings", [&run] { run.showSetting(); });
    UiBuilder::place(settings.gameObject(), {0.5f, 0.35f}, {}, {360.0f, 100.0f});
    // The way out of a run while driving; the end panels have their own.
    Button& home = ui.button(*run.pausePanel, "Home", "Home", [&run] { run.Home(); });
    UiBuilder::place(home.gameObject(), {0.5f, 0.2f}, {}, {360.0f, 100.0f});

    run.settingPanel = &ui.panel(*run.PausePanel, "settingPanel", false);
    // Its rows are laid out for a landscape page and shrink to a narrower one.
    GameObject& page = ui.panel(*run.settingPanel, "settingPage");
    UiBuilder::place(page, {0.5f, 0.5f}, {}, {1600.0f, 1080.0f});
    AdSafeArea::keepClear(*run.settingPanel, AdSafeArea::Box::Mrec, &page);
    Text& settingsTitle = ui.label(page, "SettingsTitle", "SETTINGS", 56);
    settingsTitle.bold = true;
    UiBuilder::place(settingsTitle.gameObject(), {0.5f, 0.93f}, {}, {600.0f, 90.0f});
    // The menu's choices first, then the run's own: automatic or manual gas.
    World& world = canvas.engine().world();
    SettingsRows rows(ui, page);
    SoundManager& sound = buildSceneSound(world);
    rows.addSoundRows(sound);
    rows.addSteeringRow(world.create("SettingsManager").addComponent<SettingsManager>());
    GameObject& gas = rows.addRow("GasRow", "Gas");
    run.tickAutomatic =
        &rows.addChoice(gas, "RaceAutomatic", "tickAutomatic", "Automatic",
                        SettingsRows::kFirstChoice, [&run] { run.RaceAutomatic(); });
    run.tickManual = &rows.addChoice(gas, "RaceManual", "tickManual", "Manual",
                                     SettingsRows::kSecondChoice, [&run] { run.RaceManual(); });
    DesktopSettingsRows::add(rows, page);
    Button& back = ui.button(page, "backSetting", "Back", [&run] { run.backSetting(); });
    UiBuilder::place(back.gameObject(), {0.5f, rows.nextAnchor() - 0.02f}, {}, {360.0f, 90.0f});
    back.gameObject().addComponent<BackKey>();
    return sound;
}

// Returns the scene's sound manager, which the pause settings build.
SoundManager& buildPanels(UiBuilder& ui, LevelManager& run) {
    GameObject& canvas = *run.Canvas;
    run.LoadingPanel = &ui.panel(canvas, "LoadingPanel");
    backdrop(*run.LoadingPanel, UiBuilder::kBackdrop);
    ui.label(*run.LoadingPanel, "LoadingText", "Loading...", 48);
    Image& loadingBar =
        fillBar(ui, *run.LoadingPanel, "LoadingFillBar", {0.5f, 0.3f}, {900.0f, 24.0f});
    loadingBar.setFillAmount(0.0f);
    GameObject* panel = run.LoadingPanel;
    tweens::fillAmount(loadingBar, 1.0f, kLoadingSeconds).setEase(Ease::Linear).onComplete([panel] {
        panel->setActive(false);
    });

    run.StaticLoadingPanel = &ui.panel(canvas, "StaticLoadingPanel");
    backdrop(*run.StaticLoadingPanel, UiBuilder::kBackdrop);

    return buildPauseMenu(ui, canvas, run);
}

void buildPlay(UiBuilder& ui, LevelManager& run, GameplayHud& hud) {
    GameObject& parent = *run.GameplayCanvasParent;
    hud.gameplayCanvas = &ui.panel(parent, "GameplayCanvas");
    run.gamePlayCanvas = &ui.panel(parent, "gamePlayCanvas", false);
    run.GamePlayStaticPanel = &ui.panel(parent, "GamePlayStaticPanel", false);

    // The panel and the controls come up when the start countdown ends.
    GameObject& play = ui.panel(*run.gamePlayCanvas, "GameplayPanel", false);
    run.GameplayPanel = &play;
    // The top band is the small banner's, in every window shape and density.
    AdSafeArea::keepClear(play, AdSafeArea::Box::SmallBanner);
    // Laid out to fit a phone held upright as well as a wide window: the mission across the
    // top; under it the progress on the left, the clock on the right (the endless run's hits
    // left in its place) and the overtakes left under the clock.
    run.levelObjectivePanel =
        &strip(ui, play, "levelObjectivePanel", {0.5f, 1.0f}, {0.0f, kFirstRow});
    const float second = kFirstRow - kRowStep;
    GameObject& progress =
        strip(ui, play, "LevelProgressPanel", {0.0f, 1.0f}, {kStripInset, second});
    Image& progressFill = fillBar(ui, progress, "LevelProgressBar", {0.5f, 0.5f}, {400.0f, 16.0f});
    progressFill.setFillAmount(0.0f);
    run.LevelProgressBar = &progressFill.gameObject();
    run.CountdownTimer = &strip(ui, play, "CountdownTimer", {1.0f, 1.0f}, {-kStripInset, second});
    run.hitCountPanel = &strip(ui, play, "hitCountPanel", {1.0f, 1.0f}, {-kStripInset, second});
    run.hitCountPanel->setActive(false);
    run.OvertakesLeft =
        &strip(ui, play, "OvertakesLeft", {1.0f, 1.0f}, {-kStripInset, second - kRowStep});
    run.OvertakesLeft->setActive(false);

    GameObject& controls = ui.panel(*run.gamePlayCanvas, "ControlsPanel", false);
    run.ControlsPanel = &controls;
    auto& mobile = controls.addComponent<MobileControls>();
    mobile.isRaceAutomatic = [] {
        const LevelManager* run = LevelManager::instance.get();
        return run && run->isRaceAutomatic;
    };
    hud.controls = &mobile;
    // Thumbs at the bottom corners: steering on the left, brake and gas on the right. Without the
    // gas control the right turn takes its place, so each thumb steers one way.
    const Vec2 left{0.0f, 0.0f};
    const Vec2 right{1.0f, 0.0f};
    run.manualLeftTurn = run.automaticLeftTurn = {left, {kEdge, kEdge}};
    run.manualRightTurn = {left, {kEdge + kControlPitch, kEdge}};
    run.automaticRightTurn = {right, {-kEdge, kEdge}};
    mobile.leftButton = &control(ui, controls, "LeftTurnButton", "<", run.manualLeftTurn);
    mobile.rightButton = &control(ui, controls, "RightTurnButton", ">", run.manualRightTurn);
    mobile.brakeButton =
        &control(ui, controls, "BrakeButton", "BRAKE", {right, {-kEdge - kControlPitch, kEdge}});
    mobile.gasButton = &control(ui, controls, "GasButton", "GAS", {right, {-kEdge, kEdge}});
    Button& brake = *mobile.brakeButton->getComponent<Button>();
    brake.addOnPointerDown([&run] { run.OnClickBrakeBtn(); });
    brake.addOnPointerUp([&run] { run.upClickBrakeBtn(); });
    mobile.leftButton->getComponent<Button>()->addOnPointerDown([&run] { run.OnClickLeftTurn(); });
    mobile.rightButton->getComponent<Button>()->addOnPointerDown(
        [&run] { run.OnClickRightTurn(); });
    Button& pause = ui.button(play, "PauseButton", "II", [] {
        LevelManager::instance.call("Pause", [](LevelManager& level) { level.Pause(); });
    });
    UiBuilder::place(pause.gameObject(), {0.5f, 0.0f}, {0.0f, 80.0f}, {120.0f, 100.0f});
    pause.gameObject().addComponent<BackKey>();
    pause.gameObject().addComponent<PressOnFocusLoss>();
    run.PauseButton = &pause.gameObject();

    run.LeftTurnButton = &mobile.leftButton->gameObject();
    run.RightTurnButton = &mobile.rightButton->gameObject();
    run.GasButton = &mobile.gasButton->gameObject();
    run.BrakeButton = &mobile.brakeButton->gameObject();
}

}  // namespace

GameplayHud GameplayHud::build(Engine& engine, LevelManager& run) {
    UiBuilder ui(engine.world());
    GameplayHud hud;
    run.GameplayCanvasParent = &ui.canvas("GameplayCanvasParent");
    run.GameplayCanvasParent->setActive(false);
    run.Canvas = &ui.canvas("Canvas");
    run.Canvas->addComponent<nm::Canvas>().sortingOrder = 1;
    buildPlay(ui, run, hud);
    hud.sound = &buildPanels(ui, run);
    return hud;
}

}  // namespace nm
