// Sections: the dashboard's labels; the nitro gauge, button and ad offers; the start countdown;
// the control tutorial's hints; the results panel; the car's flames, brake lights and crash.
#include "scenes/GameplayDashboard.h"

#include <string>

#include "driving/CarNitro.h"
#include "driving/CountDown.h"
#include "driving/DashboardDisplay.h"
#include "driving/LevelManager.h"
#include "driving/ResultsPanel.h"
#include "packages/traffic/CrashEffects.h"
#include "packages/traffic/GameplayModeHandler.h"
#include "packages/traffic/NumberCountAnimation.h"
#include "packages/traffic/TrafficMode.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/PrefStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/GameplayWorld.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

constexpr Color kPlate{0.05f, 0.07f, 0.12f, 0.78f};
constexpr Color kNitroBlue{0.20f, 0.62f, 1.0f, 1.0f};
constexpr Color kSoftInk{1.0f, 1.0f, 1.0f, 0.72f};
// Below the car on the screen, in a wide window and on a phone held upright alike.
constexpr float kUnderTheCar = 600.0f;
// Measured from the bottom-right corner. The gauge, the ad button that takes its place and the
// tutorial's last arrow share it, so a change here moves them together.
constexpr Vec2 kNitroPlace{-140.0f, 520.0f};

// A rounded panel that lets touches through. Plates lie over the play area, and as raycast targets
// they could swallow presses meant for what is under them; buttons placed on a plate are targets
// of their own. The Image lookups count on ui.panel adding one when it is given a colour.
GameObject& plate(UiBuilder& ui, GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                  Vec2 size, Color color = kPlate) {
    GameObject& object = ui.panel(parent, std::move(name), true, color);
    UiBuilder::place(object, anchor, position, size);
    object.getComponent<Image>()->sprite = "Rounded";
    object.getComponent<Image>()->raycastTarget = false;
    return object;
}

// `position` runs from the anchor point in the parent to the centre of the box, and `align` moves
// the text just within that box. To keep one edge of a text fixed, align it to that edge.
Text& placedLabel(UiBuilder& ui, GameObject& parent, std::string name, std::string text, int size,
                  Vec2 anchor, Vec2 position, Vec2 box, TextAlign align = TextAlign::Center) {
    Text& label = ui.label(parent, std::move(name), std::move(text), size);
    UiBuilder::place(label.gameObject(), anchor, position, box);
    label.align = align;
    return label;
}

// Top left: speed, score and distance; under them the two streaks; the combo badge at the left
// edge; the time-attack clock and the bomb gauge where those modes need them.
void buildLabels(UiBuilder& ui, GameObject& play, DashboardDisplay& dash, TrafficMode mode) {
    // Under the mission's progress, in the left column. Positions are the centres of the
    // labels' boxes inside their plates.
    GameObject& panel =
        plate(ui, play, "SpeedPanel", {0.0f, 1.0f}, {240.0f, -273.0f}, {440.0f, 210.0f});
    // The box runs from 30 to 270 and aligns right, and the unit's box starts at 280. Extra digits
    // therefore grow to the left, and "km/h" stays where it is.
    dash.speed = &placedLabel(ui, panel, "speed", "0", 96, {0.0f, 1.0f}, {150.0f, -65.0f},
                              {240.0f, 110.0f}, TextAlign::Right);
    dash.speed->bold = true;
    placedLabel(ui, panel, "SpeedUnit", "km/h", 32, {0.0f, 1.0f}, {330.0f, -80.0f}, {100.0f, 50.0f},
                TextAlign::Left)
        .color = kSoftInk;
    placedLabel(ui, panel, "ScoreCaption", "SCORE", 26, {0.0f, 0.0f}, {70.0f, 45.0f},
                {110.0f, 40.0f}, TextAlign::Left)
        .color = kSoftInk;
    dash.score = &placedLabel(ui, panel, "score", "0", 36, {0.0f, 0.0f}, {185.0f, 45.0f},
                              {120.0f, 44.0f}, TextAlign::Left);
    // Placed from the right edge: in the plate of 440 the box spans 265 to 395, clear of the
    // score's box, which ends at 245. The unit follows at 398.
    dash.distance = &placedLabel(ui, panel, "distance", "0.00", 36, {1.0f, 0.0f}, {-110.0f, 45.0f},
                                 {130.0f, 44.0f}, TextAlign::Right);
    placedLabel(ui, panel, "DistanceUnit", "km", 26, {1.0f, 0.0f}, {-22.0f, 45.0f}, {40.0f, 40.0f},
                TextAlign::Left)
        .color = kSoftInk;

    // The speed plate ends 273 + 105 = 378 below the top and this one starts at 423 - 37 = 386,
    // which leaves a gap of 8. A change to either height needs a new position here.
    GameObject& streaks =
        plate(ui, play, "StreakPanel", {0.0f, 1.0f}, {240.0f, -423.0f}, {440.0f, 74.0f});
    placedLabel(ui, streaks, "HighSpeedCaption", "FAST", 24, {0.0f, 0.5f}, {55.0f, 0.0f},
                {90.0f, 40.0f}, TextAlign::Left)
        .color = kSoftInk;
    dash.highSpeed = &placedLabel(ui, streaks, "highSpeed", "0.0", 32, {0.0f, 0.5f}, {145.0f, 0.0f},
                                  {90.0f, 44.0f}, TextAlign::Left);
    placedLabel(ui, streaks, "OppositeCaption", "WRONG WAY", 24, {0.0f, 0.5f}, {280.0f, 0.0f},
                {150.0f, 40.0f}, TextAlign::Left)
        .color = kSoftInk;
    dash.oppositeDirection = &placedLabel(ui, streaks, "oppositeDirection", "0.0", 32, {1.0f, 0.5f},
                                          {-40.0f, 0.0f}, {70.0f, 44.0f});

    GameObject& badge = plate(ui, play, "ComboBadge", {0.0f, 0.5f}, {140.0f, -180.0f},
                              {240.0f, 110.0f}, UiBuilder::kAccent);
    dash.combo =
        &placedLabel(ui, badge, "combo", "0", 60, {0.0f, 0.5f}, {70.0f, 0.0f}, {100.0f, 90.0f});
    dash.combo->bold = true;
    placedLabel(ui, badge, "ComboCaption", "COMBO", 30, {1.0f, 0.5f}, {-65.0f, 0.0f},
                {120.0f, 60.0f})
        .bold = true;

    // Between the columns, under the car in either orientation.
    GameObject& clock =
        plate(ui, play, "TimeAttackImage", {0.5f, 1.0f}, {0.0f, -kUnderTheCar}, {260.0f, 84.0f});
    dash.timeLeft =
        &placedLabel(ui, clock, "timeLeft", "0.0", 52, {0.5f, 0.5f}, {}, {240.0f, 80.0f});
    // The clock is built whatever the mode and just hidden outside time attack, so dash.timeLeft
    // points at a label in each of them.
    clock.setActive(mode == TrafficMode::TimeAttack);

    // Built in each mode like the clock, so dash.bombSlider is set even where the gauge stays
    // hidden.
    GameObject& bomb = ui.panel(play, "bombSlider", mode == TrafficMode::Bomb);
    UiBuilder::place(bomb, {0.5f, 1.0f}, {0.0f, -kUnderTheCar - 80.0f}, {500.0f, 36.0f});
    dash.bombSlider = &bomb.addComponent<Slider>();
    // A display and not a control: the player can't drag it. It starts at 1.
    dash.bombSlider->interactable = false;
    dash.bombSlider->setValue(1.0f);
}

// Right edge, above the gas for the right thumb: the nitro gauge with the nitro button and its
// count inside it; the nitro-for-an-ad button in its place while no charge is left.
void buildNitro(UiBuilder& ui, GameObject& play, LevelManager& run, DashboardDisplay& dash) {
    // Starts hidden, and the button inside is hidden with it. The button is 160 wide in a gauge of
    // 190, so the blue fill shows around it as a rim of 15 on each side.
    GameObject& gauge = ui.panel(play, "NitroGauge", false);
    UiBuilder::place(gauge, {1.0f, 0.0f}, kNitroPlace, {190.0f, 190.0f});
    Image& fill = gauge.addComponent<Image>();
    fill.color = kNitroBlue;
    fill.sprite = "Rounded";
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Vertical;
    fill.raycastTarget = false;
    dash.fillImage = &fill;

    // No click callback is given, because a press and its release are two separate events here:
    // pointer down calls NitroSpeedOn and pointer up calls NitroSpeedOff.
    Button& nos = ui.button(gauge, "NosBtn", "NITRO", nullptr);
    UiBuilder::place(nos.gameObject(), {0.5f, 0.5f}, {}, {160.0f, 160.0f});
    UiBuilder::paintButton(nos, {0.08f, 0.16f, 0.32f, 1.0f});
    // Moves the word up by 18 to make room for the count, which is centred 32 below the middle.
    // The lookup depends on ui.button naming its label after the button with "Label" added.
    nos.gameObject().find("NosBtnLabel")->rect().anchoredPosition = {0.0f, 18.0f};
    nos.addOnPointerDown([&run] { run.NitroSpeedOn(); });
    nos.addOnPointerUp([&run] { run.NitroSpeedOff(); });
    run.NosBtn = &nos.gameObject();
    run.NitrosText = &placedLabel(ui, nos.gameObject(), "NitrosText", "0", 40, {0.5f, 0.5f},
                                  {0.0f, -32.0f}, {140.0f, 50.0f});
    run.NitrosText->color = kNitroBlue;

    // Lies on the same spot as the gauge, so it is switched off at the end of this function.
    // run.nitroRewardBtn is the handle for showing it when it should replace the gauge.
    Button& forAd = ui.button(play, "nitroRewardBtn", "+1 NITRO", [&run] { run.NirOnReward(); });
    run.nitroRewardBtn = &forAd.gameObject();
    UiBuilder::place(forAd.gameObject(), {1.0f, 0.0f}, kNitroPlace, {210.0f, 150.0f});
    GameObject& caption = *forAd.gameObject().find("nitroRewardBtnLabel");
    caption.rect().anchoredPosition = {0.0f, 20.0f};
    // Clear of the button's rounded edges.
    caption.getComponent<Text>()->fontSize = 36;
    placedLabel(ui, forAd.gameObject(), "nitroRewardBtnAdMark", "watch an ad", 24, {0.5f, 0.5f},
                {0.0f, -34.0f}, {200.0f, 36.0f});
    UiBuilder::paintButton(forAd, {0.10f, 0.36f, 0.78f, 1.0f});
    forAd.gameObject().setActive(false);
}

// The five-charge offer, over a full-screen backdrop (the run stands still under it).
void buildNitroOffer(UiBuilder& ui, LevelManager& run) {
    // Hangs on the run's main canvas, not on the gameplay panel that holds the labels. Neither of
    // its buttons hides it: both call the run, which holds the address in Nitro5XPanel.
    GameObject& panel = ui.panel(*run.Canvas, "Nitro5XPanel", false, UiBuilder::kBackdrop);
    run.Nitro5XPanel = &panel;
    GameObject& card = plate(ui, panel, "Nitro5XCard", {0.5f, 0.5f}, {}, {900.0f, 600.0f},
                             {0.12f, 0.16f, 0.26f, 1.0f});
    placedLabel(ui, card, "Nitro5XTitle", "5 NITRO BOOSTS", 72, {0.5f, 1.0f}, {0.0f, -100.0f},
                {860.0f, 100.0f})
        .bold = true;
    placedLabel(ui, card, "Nitro5XText", "Watch a short ad and start with five boosts.", 36,
                {0.5f, 0.5f}, {0.0f, 40.0f}, {860.0f, 60.0f})
        .color = kSoftInk;
    Button& take =
        ui.button(card, "WatchAdFor5xNitro", "WATCH AD", [&run] { run.WatchAdFor5xNitro(); });
    UiBuilder::place(take.gameObject(), {0.5f, 0.0f}, {0.0f, 200.0f}, {440.0f, 110.0f});
    Button& decline = ui.button(card, "Nitro5xNO", "No thanks", [&run] { run.Nitro5xNO(); });
    UiBuilder::place(decline.gameObject(), {0.5f, 0.0f}, {0.0f, 70.0f}, {320.0f, 80.0f});
    decline.gameObject().getComponent<Image>()->color = {1.0f, 1.0f, 1.0f, 0.18f};
}

void buildCountDown(UiBuilder& ui, Engine& engine, LevelManager& run) {
    GameObject& panel = ui.panel(*run.gamePlayCanvas, "countDownPanel");
    run.countDownPanel = &panel;
    // Above the car, where the eyes are before the start.
    GameObject& ring = plate(ui, panel, "CountDownRing", {0.5f, 0.75f}, {}, {300.0f, 300.0f});
    Text& label = ui.label(ring, "CountDownText", "3", 200);
    label.bold = true;
    // The component gets an object of its own and not the panel it is given, so hiding the panel
    // doesn't switch off the countdown itself. The beep's source sits on that object for the same
    // reason.
    auto& countDown = engine.world().create("CountDown").addComponent<CountDown>();
    countDown.countDownPanel = &panel;
    countDown.label = &label;
    auto& beep = countDown.gameObject().addComponent<AudioSource>();
    beep.clip = ClipSynth::click();
    countDown.beep = &beep;
}

// Arrows point at the control to press next; the band under the mission says what to do.
void buildTutorial(UiBuilder& ui, LevelManager& run) {
    GameObject& play = *run.GameplayPanel;
    GameObject& band =
        plate(ui, play, "GameplayTutorialBg", {0.5f, 1.0f}, {0.0f, -kUnderTheCar}, {760.0f, 90.0f});
    ui.label(band, "GameplayTutorialText", "Press the control the arrow shows", 36);
    band.setActive(false);
    run.GameplayTutorialBg = &band;
    GameObject& controls = *run.ControlsPanel;
    // Makes a hidden arrow out of a letter and returns its object. The default "v" points down at
    // a control below it, and the last step passes ">" to point right at the nitro.
    const auto arrow = [&ui](GameObject& parent, const char* name, Vec2 anchor, Vec2 at,
                             const char* shape = "v") {
        Text& mark = placedLabel(ui, parent, name, shape, 90, anchor, at, {120.0f, 110.0f});
        mark.bold = true;
        mark.color = UiBuilder::kAccent;
        mark.gameObject().setActive(false);
        return &mark.gameObject();
    };
    run.LeftTurnArrow = arrow(controls, "LeftTurnArrow", {0.0f, 0.0f}, {140.0f, 320.0f});
    run.RightTurnArrow = arrow(controls, "RightTurnArrow", {0.0f, 0.0f}, {360.0f, 320.0f});
    // Mirrors the steering arrows: 360 and 140 from the right edge, as those are from the left,
    // and at the same height of 320.
    run.BrakeArrow = arrow(controls, "BrakeArrow", {1.0f, 0.0f}, {-360.0f, 320.0f});
    run.GasArrow = arrow(controls, "GasArrow", {1.0f, 0.0f}, {-140.0f, 320.0f});
    // The last step points at the nitro, which it shows; the game has no headlight control.
    run.HeadlightArrow =
        arrow(play, "HeadlightArrow", {1.0f, 0.0f}, {kNitroPlace.x - 170.0f, kNitroPlace.y}, ">");
    // An empty, hidden object, so that run.HeadlightButton is not null.
    run.HeadlightButton = &ui.panel(controls, "HeadlightButton", false);
    // In other runs the arrows and the band exist but stay hidden, and the run's pointers to them
    // are set all the same.
    if (!run.isTutorial) return;
    band.setActive(true);
    run.LeftTurnArrow->setActive(true);
    // The lesson opens with the left turn alone, so the controls of the later steps are hidden
    // here. This dereferences the four pointers: the steering and pedal buttons must have been
    // built before, and run.NosBtn comes from buildNitro.
    for (GameObject* later : {run.RightTurnButton, run.BrakeButton, run.GasButton, run.NosBtn}) {
        later->setActive(false);
    }
}

// Builds one line of the results at height `y`. It has two labels to give back: the amount is
// returned, and the money goes out through `money`, which must not be null. Both get a
// NumberCountAnimation.
Text& resultRow(UiBuilder& ui, GameObject& card, const std::string& name, const char* caption,
                float y, Text** money) {
    // In a card 1100 wide, the caption spans 40 to 420, the amount 480 to 700 and the money 840 to
    // 1060, so the three boxes stay apart.
    placedLabel(ui, card, name + "Caption", caption, 36, {0.0f, 1.0f}, {230.0f, y}, {380.0f, 56.0f},
                TextAlign::Left)
        .color = kSoftInk;
    Text& value = placedLabel(ui, card, name, "0", 40, {0.5f, 1.0f}, {40.0f, y}, {220.0f, 56.0f},
                              TextAlign::Right);
    value.gameObject().addComponent<NumberCountAnimation>();
    *money = &placedLabel(ui, card, name + "Money", "0", 40, {1.0f, 1.0f}, {-150.0f, y},
                          {220.0f, 56.0f}, TextAlign::Right);
    (*money)->color = UiBuilder::kAccent;
    (*money)->gameObject().addComponent<NumberCountAnimation>();
    return value;
}

// The body of the game-over panel, between its title and its buttons. The component itself stays
// shown all run, so that it keeps its instance and hears the player's car die.
void buildResults(UiBuilder& ui, LevelManager& run) {
    auto& results = ui.panel(*run.Canvas, "ResultsPanel").addComponent<ResultsPanel>();
    // Null when there is no game-over panel or it has no "GameOverLayout". The content then goes
    // straight on the canvas and starts hidden, as no parent would keep it out of sight. Inside
    // the layout it starts active and appears together with the panel.
    GameObject* body = run.GameOverPanel ? run.GameOverPanel->find("GameOverLayout") : nullptr;
    GameObject& content = ui.panel(body ? *body : *run.Canvas, "ResultsContent", body != nullptr);
    results.content = &content;
    GameObject& card = plate(ui, content, "ResultsCard", {0.5f, 0.5f}, {0.0f, -10.0f},
                             {1100.0f, 600.0f}, {0.12f, 0.16f, 0.26f, 0.96f});
    placedLabel(ui, card, "CurrentScoreCaption", "SCORE", 30, {0.0f, 1.0f}, {230.0f, -55.0f},
                {380.0f, 60.0f}, TextAlign::Left)
        .color = kSoftInk;
    placedLabel(ui, card, "BestScoreCaption", "BEST", 26, {0.0f, 1.0f}, {230.0f, -115.0f},
                {380.0f, 44.0f}, TextAlign::Left)
        .color = kSoftInk;
    results.CurrentScore = &placedLabel(ui, card, "CurrentScore", "0", 56, {0.5f, 1.0f},
                                        {0.0f, -55.0f}, {1000.0f, 80.0f});
    results.CurrentScore->bold = true;
    results.BestScore = &placedLabel(ui, card, "BestScore", "0", 32, {0.5f, 1.0f}, {0.0f, -115.0f},
                                     {1000.0f, 44.0f});
    results.BestScore->color = kSoftInk;
    // The four rows go down in steps of 70, from -185 to -395. The total at -500 stands apart from
    // them, and its number, 70 high, ends at 535 inside the card's 600. A fifth row at -465 would
    // run into it.
    results.totalDistance = &resultRow(ui, card, "totalDistance", "Distance (km)", -185.0f,
                                       &results.totalDistanceMoney);
    results.totalNearMiss =
        &resultRow(ui, card, "totalNearMiss", "Near misses", -255.0f, &results.totalNearMissMoney);
    results.totalOverspeed = &resultRow(ui, card, "totalOverspeed", "High speed (s)", -325.0f,
                                        &results.totalOverspeedMoney);
    results.totalOppositeDirection = &resultRow(ui, card, "totalOppositeDirection", "Wrong way (s)",
                                                -395.0f, &results.totalOppositeDirectionMoney);
    placedLabel(ui, card, "totalMoneyCaption", "TOTAL", 44, {0.0f, 1.0f}, {230.0f, -500.0f},
                {380.0f, 64.0f}, TextAlign::Left)
        .bold = true;
    results.totalMoney = &placedLabel(ui, card, "totalMoney", "0", 56, {1.0f, 1.0f},
                                      {-190.0f, -500.0f}, {300.0f, 70.0f}, TextAlign::Right);
    results.totalMoney->bold = true;
    results.totalMoney->color = UiBuilder::kAccent;
    results.totalMoney->gameObject().addComponent<NumberCountAnimation>();
}

// Two flares per side and a glow under them for the brake; two flames for the nitro.
void buildCarLooks(Engine& engine, GameObject& car) {
    auto& looks = car.addComponent<CarNitro>();
    World& world = engine.world();
    // Adds two lights under one side of the car and appends them to that side's list. Capturing
    // the world by reference is enough, since the lambda is used just within this function.
    const auto flares = [&world](GameObject* side, std::vector<Light*>& out) {
        for (int i = 0; i < 2; ++i) {
            out.push_back(&world.create("Flare" + std::to_string(i), side).addComponent<Light>());
        }
    };
    flares(car.find("Lbreak"), looks.Lbreak);
    flares(car.find("Rbreak"), looks.Rbreak);
    GameObject* flames = car.find("NitroParticles");
    for (int i = 0; i < 2; ++i) {
        GameObject& flame = world.create("Flame" + std::to_string(i), flames);
        // Created switched off, so the car shows no fire until the flames are activated through
        // looks.NitroParticles.
        flame.setActive(false);
        looks.NitroParticles.push_back(&flame);
    }
    // The parts are found by name on the car, and this one is used at once on the next line. The
    // car must therefore already have its "backLightEffect" child when this runs.
    looks.backLightEffect = car.find("backLightEffect");
    looks.backLightEffect->setActive(false);
}

// A hard collision is heard and felt: the crash sound among the car's sound sources, and a jolt.
void buildCrashEffects(Engine& engine, const GameplayWorld& scene) {
    GameObject& car = *scene.player;
    auto& effects = car.addComponent<CrashEffects>();
    // The sound goes on a child object among the car's other sources, while the component sits on
    // the car itself and reaches it through effects.sound.
    GameObject& holder = engine.world().create("CrashSound", car.find("All Audio Sources"));
    auto& sound = holder.addComponent<AudioSource>();
    sound.clip = ClipSynth::crash();
    effects.sound = &sound;
    // The same camera that the dashboard holds as chaseCamera.
    effects.camera = scene.chase;
}

}  // namespace

// The steps depend on their order: the labels and the nitro fill the dashboard component's fields,
// and the tutorial needs both run.isTutorial and the button from buildNitro. Before the call, the
// run must have its canvases, its gameplay and controls panels and its driving buttons, and the
// scene its player. A game-over panel has to exist by then too if the results are to go inside it.
void buildGameplayDashboard(Engine& engine, LevelManager& run, const GameplayWorld& scene) {
    UiBuilder ui(engine.world());
    // With nothing stored the index is 0. A mode other than TimeAttack and Bomb leaves both the
    // clock and the bomb gauge hidden.
    int trafficIndex = engine.prefs().getInt(GameplayModeHandler::SELECTED_MODE_INDEX_PP, 0);
    const auto mode = static_cast<TrafficMode>(trafficIndex);

    // On an object of its own, which the pause menu never hides (it would stop a boost).
    GameObject& holder = engine.world().create("DashboardDisplay");
    auto& dash = holder.addComponent<DashboardDisplay>();
    buildLabels(ui, *run.GameplayPanel, dash, mode);
    buildNitro(ui, *run.GameplayPanel, run, dash);
    // Put beside the dashboard component and not on the gameplay panel, so hiding that panel
    // doesn't take the nitro's sound with it.
    auto& sound = holder.addComponent<AudioSource>();
    sound.clip = ClipSynth::nitro();
    dash.nitroSound = &sound;
    dash.chaseCamera = scene.chase;
    run.dashboardDisplay = &dash;

    buildNitroOffer(ui, run);
    buildCountDown(ui, engine, run);
    // The first campaign level teaches the controls one at a time.
    run.isTutorial = engine.prefs().getInt(LevelManager::_MODE_SELECTED, 1) == 1 &&
                     engine.prefs().getInt(LevelManager::_CURRENT_LEVEL_PP, 1) == 1;
    // Reads run.isTutorial, so it has to come after the lines above. Both of those settings
    // default to 1, which makes the first run of a new profile a tutorial.
    buildTutorial(ui, run);
    buildResults(ui, run);
    buildCarLooks(engine, *scene.player);
    buildCrashEffects(engine, scene);
    // An object without components, switched off, which gives the run something to activate.
    run.SpeedParticle = &engine.world().create("SpeedParticle");
    run.SpeedParticle->setActive(false);
    // The source is added without a clip; the click sound is kept apart in run.ClickSound.
    run.ButtonSound = &run.gameObject().addComponent<AudioSource>();
    run.ClickSound = ClipSynth::click();
}

}  // namespace nm
