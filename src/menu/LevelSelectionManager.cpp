/*
 * Shows the details of a chosen level and moves progress on when a skip is rewarded. SelectLevel()
 * stores the number in SelectedLevel and fills the texts, then SetLevelEnv() reads SelectedLevel
 * to pick labels and backgrounds. Btn_SkipNextLevel() only offers the ad; the progress changes in
 * SkipSelectedLevel(), which runs as the grant registered in awake(). The unlocked count lives in
 * the preferences and is read afresh on each use.
 */
#include "menu/LevelSelectionManager.h"

#include <string>

#include "menu/MainManager.h"
#include "menu/MenuAds.h"
#include "menu/MenuObjects.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/PrefStore.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "telemetry/VersionCode.h"

namespace nm {

InstanceSlot<LevelSelectionManager> LevelSelectionManager::instance{
    "LevelSelectionManager.instance"};

namespace {

// Ties the ad offer to its grant: both must use the same code.
constexpr int kSkipCode = 16;
constexpr Vec2 kSkipMarkerOffset{0.0f, 50.0f};

void setText(Text* label, std::string text) {
    if (label) label->setText(std::move(text));
}

}  // namespace

void LevelSelectionManager::awake() {
    instance.set(this);
    // The grant captures `this`, so onDestroy() has to drop the registration.
    rewardGrants_ = RewardGrants::add({{kSkipCode, [this] { SkipSelectedLevel(); }}});
}

void LevelSelectionManager::onDestroy() {
    rewardGrants_.reset();
}

void LevelSelectionManager::start() {
    SelectLevel(prefs().getInt(PrefKeys::UNLOCKED_LEVELS_PP, 1));
}

// Serves as the range check for level numbers: 0, negative numbers and numbers past the last
// record give null, which callers take as "nothing to show".
const nm::LevelCredentials* LevelSelectionManager::record(int level) const {
    if (level < 1 || level > static_cast<int>(LevelCredentials.size())) return nullptr;
    return &LevelCredentials[static_cast<size_t>(level - 1)];
}

void LevelSelectionManager::SelectLevel(int i) {
    // Only the top is capped, so 61 becomes 60. A number below 1 is kept, finds no record and
    // leaves the old texts in place.
    if (i > kLevelCount) i = kLevelCount;
    SelectedLevel = i;
    if (const nm::LevelCredentials* level = record(i)) showTexts(*level);
    const int u = prefs().getInt(PrefKeys::UNLOCKED_LEVELS_PP, 1);
    SetLevelEnv();
    if (u > kLevelCount - 1) {
        // Every level is open: nothing left to skip to.
        if (skipLevel) engine().world().destroy(*skipLevel);
        // Cleared so that a later selection does not destroy the object again.
        skipLevel = nullptr;
    } else {
        // The unlocked count doubles as the index of the first locked level's lock: with 5 levels
        // open, entry 5 locks level 6.
        placeSkipMarker(u);
    }
}

void LevelSelectionManager::showTexts(const nm::LevelCredentials& level) {
    setText(SelectedLevelText, "LEVEL " + std::to_string(SelectedLevel));
    setText(LevelDescriptionText, level.LevelsMissionDescription);
    setText(LevelAwardCoinsText, std::to_string(level.LevelsMissionCoinsAward));
    setText(LevelAwardGoldText, std::to_string(level.LevelsMissionBonusGoldAward));
    setText(LevelCompleteXSecondsBeforeForBonusText,
            "COMPLETE THE MISSION " + std::to_string(level.CompleteXSecondsBeforeForBonus) +
                " SEC EARLIER");
}

// The marker sits on the lock of the first locked level: entry `lockIndex` locks level
// `lockIndex` + 1.
void LevelSelectionManager::placeSkipMarker(int lockIndex) {
    MainManager* menu = MainManager::instance.get();
    if (!skipLevelImage || !menu || lockIndex < 0 ||
        lockIndex >= static_cast<int>(menu->LevelsLocks.size())) {
        return;
    }
    GameObject* lock = menu->LevelsLocks[static_cast<size_t>(lockIndex)];
    if (!lock) return;
    engine().world().setParent(*skipLevelImage, lock);
    // Set after the reparenting, because the anchored position is relative to the parent.
    skipLevelImage->rect().anchoredPosition = kSkipMarkerOffset;
}

void LevelSelectionManager::SetLevelEnv() {
    // Cleared first, so a level without a record shows none of these labels. The backgrounds are
    // not in the list and change only when a record is found.
    for (GameObject* label : {OneWayDirection, TwoWayDirection, ForsetLabel, DesertLabel, CityLabel,
                              NoonLabel, EveneingLabel, NightLabel}) {
        setShown(label, false);
    }
    const nm::LevelCredentials* level = record(SelectedLevel);
    if (!level) return;

    const bool twoWay = level->LevelDirectionWays == DirectionWays::two;
    setShown(TwoWayDirection, twoWay);
    setShown(OneWayDirection, !twoWay);

    const Stages stage = level->LevelStages;
    setShown(ForsetLabel, stage == Stages::Forest);
    setShown(LevelSelectionForestBG, stage == Stages::Forest);
    // The Snow stage is the one shown with the city label and background.
    setShown(CityLabel, stage == Stages::Snow);
    setShown(LevelSelectionCityBG, stage == Stages::Snow);
    setShown(DesertLabel, stage == Stages::Desert);
    setShown(LevelSelectionDesertBG, stage == Stages::Desert);

    const TimeOfDay time = level->LevelTimeOfDay;
    setShown(NoonLabel, time == TimeOfDay::Noon);
    setShown(EveneingLabel, time == TimeOfDay::Evening);
    setShown(NightLabel, time == TimeOfDay::Night);

    VersionCode::instance.call("LevelScreen", [](VersionCode& v) { v.LevelScreen(); });
}

void LevelSelectionManager::Btn_SkipNextLevel() {
    menuads::offerRewarded(kSkipCode);
}

void LevelSelectionManager::SkipSelectedLevel() {
    PrefStore& store = prefs();
    const int u = store.getInt(PrefKeys::UNLOCKED_LEVELS_PP, 1);
    // `u` is still the old count here. With 5 open, the skip opens level 6, so the marker moves to
    // entry 6, the lock of level 7, provided level 7 has a record.
    if (record(saturatingAdd(u, 2))) placeSkipMarker(saturatingAdd(u, 1));
    store.setInt(PrefKeys::UNLOCKED_LEVELS_PP, saturatingAdd(u, 1));
    // Runs after the new count is stored, because UnlockLevels() reads it from the preferences.
    MainManager::instance.call("UnlockLevels", [](MainManager& m) { m.UnlockLevels(); });

    // The current level advances from its own stored value, not from the unlocked count.
    const int c = saturatingAdd(store.getInt(PrefKeys::CURRENT_LEVEL_PP, 1), 1);
    currentLevel = c;
    SelectedLevel = c;
    store.setInt(PrefKeys::CURRENT_LEVEL_PP, c);
    if (const nm::LevelCredentials* level = record(c)) showTexts(*level);
    SelectLevel(currentLevel);
    SetLevelEnv();
}

}  // namespace nm
