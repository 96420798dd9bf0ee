/*
 * Fills the bare strips of the driving display with plates, labels and icons, and hands each new
 * object to the manager that uses it. Data flows one way: the strips are read from the level
 * manager's fields, built upon here, and pointers to the results go into the mission, time trial,
 * revive and checkpoint parts. GameplayHud::build therefore has to run first. It is meant to run
 * once per display, because buildProgress repoints the level manager's progress bar at a new
 * object.
 */
#include "scenes/GameplayMissionHud.h"

#include <string>

#include "driving/BonusTimePopup.h"
#include "driving/CheckPointSpawnManager.h"
#include "driving/LevelManager.h"
#include "driving/LevelProgressManager.h"
#include "driving/ProgressFollowIcon.h"
#include "driving/ReviveManager.h"
#include "driving/TimeTrialManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

// The alpha of 0.62 lets the scene show through the plates.
constexpr Color kStrip{0.05f, 0.07f, 0.12f, 0.62f};
constexpr Color kTrack{0.30f, 0.33f, 0.40f, 1.0f};
constexpr Color kBonus{0.40f, 0.95f, 0.50f, 1.0f};

// Reuses an Image already on the object, so plating does not add a second one. The plate takes no
// raycasts, which keeps it from catching touches meant for something under it.
void plate(GameObject& strip) {
    auto& image =
        strip.getComponent<Image>() ? *strip.getComponent<Image>() : strip.addComponent<Image>();
    image.color = kStrip;
    image.sprite = "Rounded";
    image.raycastTarget = false;
}

// The position is an offset from the anchor, itself a fraction of the parent: {1, 0.5} with x at
// -60 means 60 units in from the middle of the right edge.
Text& label(UiBuilder& ui, GameObject& parent, const std::string& name, const std::string& value,
            int size, Vec2 anchor, Vec2 position, Vec2 box, TextAlign align) {
    Text& text = ui.label(parent, name, value, size);
    UiBuilder::place(text.gameObject(), anchor, position, box);
    text.align = align;
    return text;
}

void buildObjective(UiBuilder& ui, LevelManager& run, LevelProgressManager& mission) {
    plate(*run.levelObjectivePanel);
    // The strip arrives 420 wide and is widened for a whole sentence; the 880 text box leaves 10
    // units of plate at either end.
    run.levelObjectivePanel->rect().sizeDelta = {900.0f, 64.0f};
    mission.CurrentLevelObjectiveText =
        &label(ui, *run.levelObjectivePanel, "CurrentLevelObjectiveText", "", 34, {0.5f, 0.5f}, {},
               {880.0f, 60.0f}, TextAlign::Center);
}

// The strip holds one switchable bar: its plate, a track, the fill with the car's icon on its
// edge, the checkpoint flags and the finish mark.
void buildProgress(UiBuilder& ui, LevelManager& run, LevelProgressManager& mission,
                   CheckPointSpawnManager& spawner) {
    // On entry the level manager's field still names the fill made with the strip. It must be read
    // before the field moves to the new bar below; a second call would take the bar for the fill.
    GameObject& fillObject = *run.LevelProgressBar;
    GameObject& strip = *fillObject.parent();
    World& world = strip.engine().world();
    mission.LevelProgressPanel = &strip;
    mission.LevelProgressBar = fillObject.getComponent<Image>();

    GameObject& bar = ui.panel(strip, "LevelProgressBar");
    plate(bar);
    // From here, switching the level manager's bar hides plate, track, fill and icon together,
    // while the mission keeps the fill's own Image.
    run.LevelProgressBar = &bar;
    fillObject.setName("LevelProgressFill");
    GameObject& track = ui.panel(bar, "LevelProgressTrack");
    // Copies the fill's 400 by 16 size, so this has to come before that size is zeroed below.
    UiBuilder::place(track, {0.5f, 0.5f}, {}, fillObject.rect().sizeDelta);
    track.addComponent<Image>().color = kTrack;
    world.setParent(fillObject, &track);
    // Anchors on opposite corners, with no extra size or offset, stretch the fill over the whole
    // track.
    fillObject.rect().anchorMin = {0.0f, 0.0f};
    fillObject.rect().anchorMax = {1.0f, 1.0f};
    fillObject.rect().sizeDelta = {};
    fillObject.rect().anchoredPosition = {};
    spawner.LevelProgrressFillBar = &track;

    GameObject& icon = ui.panel(track, "ProgressFollowIcon");
    // Only the height is fixed, on the track's centre line: 30 units tall, the icon stands 7 above
    // and 7 below the 16-unit track. Its place along the track is left to ProgressFollowIcon.
    icon.rect().anchorMin.y = 0.5f;
    icon.rect().anchorMax.y = 0.5f;
    icon.rect().sizeDelta = {30.0f, 30.0f};
    auto& dot = icon.addComponent<Image>();
    dot.sprite = "Circle";
    dot.raycastTarget = false;
    icon.addComponent<ProgressFollowIcon>().fillAmountImage = mission.LevelProgressBar;
    // The box has no width, so the right alignment sets the caption against a point 4 units inside
    // the bar's right edge.
    label(ui, bar, "LevelProgressCaption", "FINISH", 22, {1.0f, 0.5f}, {-4.0f, 0.0f}, {0.0f, 30.0f},
          TextAlign::Right);
}

// The seconds a bonus added, under the clock; hidden until the first bonus.
Text& bonusLabel(UiBuilder& ui, GameObject& parent, const std::string& name) {
    // Centred 30 units below the parent's bottom edge, so the 44-unit box begins 8 units under it.
    Text& bonus = label(ui, parent, name, "", 34, {0.5f, 0.0f}, {0.0f, -30.0f}, {300.0f, 44.0f},
                        TextAlign::Center);
    bonus.color = kBonus;
    bonus.bold = true;
    bonus.gameObject().addComponent<BonusTimePopup>();
    bonus.gameObject().setActive(false);
    return bonus;
}

void buildCountdown(UiBuilder& ui, LevelManager& run, const MissionParts& parts) {
    GameObject& strip = *run.CountdownTimer;
    plate(strip);
    GameObject& clock = ui.panel(strip, "CountDownTimerParent");
    // In the 420-wide strip the dial covers 16 to 64 and the time box 90 to 390, so the digits
    // stay clear of the dial.
    UiBuilder::place(clock, {0.0f, 0.5f}, {40.0f, 0.0f}, {48.0f, 48.0f});
    clock.addComponent<Image>().color = kTrack;
    clock.getComponent<Image>()->sprite = "Circle";
    GameObject& hand = ui.panel(clock, "CountDownClock");
    auto& fill = hand.addComponent<Image>();
    fill.sprite = "Circle";
    fill.color = UiBuilder::kAccent;
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Radial360;
    fill.raycastTarget = false;
    // The mission's clock and the time trial's share the strip; each shows its own.
    Text& time = label(ui, strip, "CountDownTimerText", "", 40, {0.5f, 0.5f}, {30.0f, 0.0f},
                       {300.0f, 60.0f}, TextAlign::Center);
    time.bold = true;
    // Both time labels start hidden because they fill the same box and would draw over each other.
    time.gameObject().setActive(false);
    Text& bonus = bonusLabel(ui, strip, "BonusTimeText");
    Text& trialTime = label(ui, strip, "CountDownTimer", "", 40, {0.5f, 0.5f}, {30.0f, 0.0f},
                            {300.0f, 60.0f}, TextAlign::Center);
    trialTime.bold = true;
    trialTime.gameObject().setActive(false);
    // A child of the trial's time label rather than of the strip, so it cannot show while that
    // label is hidden.
    Text& trialBonus = bonusLabel(ui, trialTime.gameObject(), "TimeTrialBonusTimeText");

    parts.mission->CountDownTimerText = &time;
    parts.mission->CountDownTimerParent = &clock;
    parts.mission->CountDownClock = &fill;
    parts.mission->BonusTimeText = &bonus;
    parts.timeTrial->CountDownTimer = &trialTime;
    // Both managers hold the same dial, but only the mission also gets the radial fill on it.
    parts.timeTrial->CountDownTimerParent = &clock;
    parts.timeTrial->BonusTimeText = &trialBonus;
}

void buildCounters(UiBuilder& ui, LevelManager& run, const MissionParts& parts) {
    // Shown unless the open modes hide it; the mission shows what is inside, plate and all.
    run.OvertakesLeft->setActive(true);
    GameObject& overtakes = ui.panel(*run.OvertakesLeft, "OverTakesLeftParent", false);
    plate(overtakes);
    parts.mission->OverTakesLeftParent = &overtakes;
    // The caption spans 10 to 290 and the number 310 to 410, which leaves 20 units between them;
    // the hits strip uses the same layout.
    label(ui, overtakes, "OverTakesLeftCaption", "NEAR MISSES LEFT", 28, {0.0f, 0.5f},
          {150.0f, 0.0f}, {280.0f, 50.0f}, TextAlign::Left);
    parts.mission->OvertakesLeftText =
        &label(ui, overtakes, "OvertakesLeftText", "", 40, {1.0f, 0.5f}, {-60.0f, 0.0f},
               {100.0f, 56.0f}, TextAlign::Right);
    parts.mission->OvertakesLeftText->bold = true;

    // This strip stays switched off, as it arrived. It lies exactly where the countdown does, so
    // the two should not be shown together.
    GameObject& hits = *run.hitCountPanel;
    plate(hits);
    label(ui, hits, "hitCountCaption", "HITS LEFT", 28, {0.0f, 0.5f}, {150.0f, 0.0f},
          {280.0f, 50.0f}, TextAlign::Left);
    parts.revive->hitCount =
        &label(ui, hits, "hitCount", std::to_string(LevelManager::kCampaignHits), 40, {1.0f, 0.5f},
               {-60.0f, 0.0f}, {100.0f, 56.0f}, TextAlign::Right);
    parts.revive->hitCount->bold = true;
}

}  // namespace

// The pointers in parts are dereferenced without a check, so all four must be set.
void buildMissionHud(UiBuilder& ui, LevelManager& run, const MissionParts& parts) {
    buildObjective(ui, run, *parts.mission);
    buildProgress(ui, run, *parts.mission, *parts.spawner);
    buildCountdown(ui, run, parts);
    buildCounters(ui, run, parts);
}

}  // namespace nm
