/*
 * Runs the modes panel: which modes are open, which one is highlighted and which direction it
 * uses. At start the locks are opened in the prefs and on screen; then ShowModes highlights a mode
 * and picks its direction, and SelectMode moves on to the levels or stages panel. The chosen mode
 * and direction are kept in ModeSelected and DirectionSelected, while locks and per-mode
 * directions are kept in the prefs. Modes are numbered from 1 and the panel arrays from 0.
 */
#include "menu/ModesManager.h"

#include "ads/AdsManager.h"
#include "menu/MainManager.h"
#include "menu/MenuObjects.h"
#include "menu/StageManager.h"
#include "platform/Debug.h"
#include "platform/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

void setInteractable(Button* button, bool usable) {
    if (button) button->interactable = usable;
}

// A score of 0 stands for no score yet and is shown as dashes.
std::string highScoreText(int score) {
    return score == 0 ? "---" : std::to_string(score);
}

}  // namespace

InstanceSlot<ModesManager> ModesManager::instance{"ModesManager.instance"};
int ModesManager::ModeSelected = 1;

void ModesManager::awake() {
    instance.set(this);
}

// UnlockAllModes comes first and stores level 60, so UnlockModes, which reads that level back,
// finds all the gates passed; the highest needs 32.
void ModesManager::start() {
    if (prefs().getInt(PrefKeys::UNLOCK_ALL_MODES_PP) == 0) setShown(SelectDirectionPanel, false);
    UnlockAllModes();
    UnlockModes();
    SetHighScores();
    setShown(entry(ModesSpecs, 0), true);
    setShown(SelectDirectionPanel, true);
}

// Ties each lock's pref and object to the level that opens it. At level 14 the one-way roads of
// all three modes are open (2, 6 and 14), while the two-way ones still wait for 20, 24 and 32.
std::array<ModesManager::Gate, 6> ModesManager::gates() const {
    return {{
        {PrefKeys::ENDLESS_ONE_WAY_LOCK_PP, EndlessOneWayLock, 2},
        {PrefKeys::ENDLESS_TWO_WAY_LOCK_PP, EndlessTwoWayLock, 20},
        {PrefKeys::TIME_TRIAL_ONE_WAY_LOCK_PP, TimeTrialOneWayLock, 6},
        {PrefKeys::TIME_TRIAL_TWO_WAY_LOCK_PP, TimeTrialTwoWayLock, 24},
        {PrefKeys::FREE_RIDE_ONE_WAY_LOCK_PP, FreeRideOneWayLock, 14},
        {PrefKeys::FREE_RIDE_TWO_WAY_LOCK_PP, FreeRideTwoWayLock, 32},
    }};
}

// The order matters: UnlockModes pairs these buttons by index with its list of one-way keys.
std::array<Button*, 3> ModesManager::stageSelectButtons() const {
    return {EndlessStageSelectButton, TimeTrialStageSelectButton, FreeRideStageSelectButton};
}

// Opens everything whatever the player's level, overwriting the stored level with 60. The stage
// and time locks are just hidden on screen; no pref is written for them here.
void ModesManager::UnlockAllModes() {
    prefs().setInt(PrefKeys::PLAYER_LEVEL_PP, 60);
    for (const Gate& gate : gates()) {
        prefs().setInt(gate.key, 1);
        setShown(gate.lock, false);
    }
    for (Button* button : stageSelectButtons()) setInteractable(button, true);
    StageManager::instance.call("UnlockAllModes", [](StageManager& stages) {
        for (GameObject* lock : stages.stageTimeLocks()) setShown(lock, false);
    });
}

// Opens gates but does not close them: a key set to 1 earlier stays 1 even if the level later
// drops.
void ModesManager::UnlockModes() {
    PlayerLevel = prefs().getInt(PrefKeys::PLAYER_LEVEL_PP, 1);
    for (const Gate& gate : gates()) {
        // A gate opens at its own level: level 6 opens the one-way time trial, level 5 does not.
        if (PlayerLevel < gate.fromLevel) continue;
        prefs().setInt(gate.key, 1);
        setShown(gate.lock, false);
    }
    const std::array<std::string_view, 3> oneWayKeys{PrefKeys::ENDLESS_ONE_WAY_LOCK_PP,
                                                     PrefKeys::TIME_TRIAL_ONE_WAY_LOCK_PP,
                                                     PrefKeys::FREE_RIDE_ONE_WAY_LOCK_PP};
    const auto buttons = stageSelectButtons();
    // All buttons go off first and come back by the stored key, not by the level, so a mode opened
    // earlier stays usable. This has to follow the loop above, which writes those keys.
    for (Button* button : buttons) setInteractable(button, false);
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (prefs().getInt(oneWayKeys[i]) == 1) setInteractable(buttons[i], true);
    }
}

void ModesManager::SetHighScores() {
    const auto write = [this](Text* text, std::string_view key) {
        if (text) text->setText(highScoreText(prefs().getInt(key, 0)));
    };
    write(EndlessHighScoreText, PrefKeys::ENDLESS_HIGH_SCORE_PP);
    write(TimeTrialHighScoreText, PrefKeys::TIME_TRIAL_HIGH_SCORE_PP);
    write(FreeRideHighScoreText, PrefKeys::FREE_RIDE_HIGH_SCORE_PP);
}

// Highlights mode 1 to 4 without leaving the panel. Everything is switched off before the chosen
// entries go on, so one mode's parts show at a time. For a choice outside an array, entry gives
// null and no element is picked.
void ModesManager::ShowModes(int choice) {
    ModeSelected = choice;
    MainManager::instance.call("ShowAllModeSpecPanel",
                               [](MainManager& menu) { menu.ShowAllModeSpecPanel(); });
    setShown(CurrentModesGlow, false);
    setShown(ModesSpecs, false);
    setShown(SelectDirectionsPanel, false);
    DisableAllCurrentDirectionOneWayGlows();
    setShown(entry(CurrentModesGlow, choice - 1), true);
    setShown(entry(ModesSpecs, choice - 1), true);
    setShown(entry(SelectDirectionsPanel, choice - 1), true);
    // Both labels go off before the switch because selecting a direction below may turn one of
    // them on again.
    setShown(OneWayTextLabel, false);
    setShown(TwoWayTextLabel, false);
    // Modes 2 to 4 go back to direction 1 each time they are shown, so an earlier two-way pick has
    // to be made again. Mode 1 has no direction and leaves DirectionSelected as it was.
    switch (choice) {
        case 1:
            setShown(entry(CurrentModesGlow, 0), true);
            break;
        case 2:
            SelectEndlessModesDirection(1);
            break;
        case 3:
            SelectTimeTrialModesDirection(1);
            break;
        case 4:
            SelectFreeRideModesDirection(1);
            break;
        default:
            break;
    }
    VersionCode::instance.call("ModeScreen", [](VersionCode& v) { v.ModeScreen(); });
}

// Confirms a mode and opens its next panel: levels for mode 1, stages for modes 2 to 4.
// ModeSelected is set and the ad requested even when there is no main menu to switch panels on.
void ModesManager::SelectMode(int choice) {
    ModeSelected = choice;
    MainManager* menu = MainManager::instance.get();
    if (!menu) {
        Debug::log("MainManager.instance is empty: SelectMode panels skipped");
    } else if (choice == 1) {
        setShown(menu->ModesPanel, false);
        menu->ShowLevelsPanel();
        setShown(menu->AllModeSpecPanel, false);
        setShown(menu->CurrentLevelSpecsPanel, true);
        // Has to come after ShowLevelsPanel, which turns both arrows off while the first-time flag
        // is 0; done earlier, arrow 2 would be hidden again.
        if (prefs().getInt(PrefKeys::FIRST_TIME_PP) == 0) {
            setShown(menu->peers.TutorialArrow1, false);
            setShown(menu->peers.TutorialArrow2, true);
        }
    } else if (choice >= 2 && choice <= 4) {
        setShown(menu->ModesPanel, false);
        menu->ShowStagesPanel();
    }
    AdsManager::Instance.call("showInterstitialAd",
                              [](AdsManager& ads) { ads.showInterstitialAd(1, 3); });
}

// Bundles what selectDirection needs for one mode: the key that must be open, the key that keeps
// the direction, and the two glows.
ModesManager::OpenMode ModesManager::endless() const {
    return {PrefKeys::ENDLESS_ONE_WAY_LOCK_PP, PrefKeys::ENDLESS_MODES_DIRECTION_PP,
            CurrentEndlessOneWayGlow, CurrentEndlessTwoWayGlow};
}

ModesManager::OpenMode ModesManager::timeTrial() const {
    return {PrefKeys::TIME_TRIAL_ONE_WAY_LOCK_PP, PrefKeys::TIME_TRIAL_MODES_DIRECTION_PP,
            CurrentTimeTrialOneWayGlow, CurrentTimeTrialTwoWayGlow};
}

ModesManager::OpenMode ModesManager::freeRide() const {
    return {PrefKeys::FREE_RIDE_ONE_WAY_LOCK_PP, PrefKeys::FREE_RIDE_MODES_DIRECTION_PP,
            CurrentFreeRideOneWayGlow, CurrentFreeRideTwoWayGlow};
}

void ModesManager::SelectEndlessModesDirection(int d) {
    selectDirection(endless(), d);
}

void ModesManager::SelectTimeTrialModesDirection(int d) {
    selectDirection(timeTrial(), d);
}

void ModesManager::SelectFreeRideModesDirection(int d) {
    selectDirection(freeRide(), d);
}

// Shared by the three modes. If the mode's one-way key is not 1, the glows, labels and stored
// direction stay as they are, but DirectionSelected still takes d.
void ModesManager::selectDirection(const OpenMode& mode, int d) {
    if (prefs().getInt(mode.oneWayKey) == 1) {
        // Clears the glows of all three modes, not just this one, so a single direction is lit at
        // a time.
        DisableAllCurrentDirectionOneWayGlows();
        prefs().setInt(mode.directionKey, d);
        if (d == 2) {
            setShown(mode.twoWayGlow, true);
            setShown(TwoWayTextLabel, true);
            setShown(OneWayTextLabel, false);
        } else if (d == 1) {
            setShown(mode.oneWayGlow, true);
            setShown(OneWayTextLabel, true);
            setShown(TwoWayTextLabel, false);
        }
    }
    // MainManager::StartGame turns this into a 0-based index, so 2 here is stored as 1.
    DirectionSelected = d;
}

// Turns off the two-way glows as well as the one-way ones, whatever the name suggests.
void ModesManager::DisableAllCurrentDirectionOneWayGlows() {
    for (GameObject* glow :
         {CurrentEndlessOneWayGlow, CurrentEndlessTwoWayGlow, CurrentTimeTrialOneWayGlow,
          CurrentTimeTrialTwoWayGlow, CurrentFreeRideOneWayGlow, CurrentFreeRideTwoWayGlow}) {
        setShown(glow, false);
    }
}

}  // namespace nm
