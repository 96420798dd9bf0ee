// The main menu's scene start, balances, player level, statistics, level buttons, the level
// list's scroll and the attention shake. Routing is in MainManagerPanels.cpp, runs, rewards,
// links and debug actions in MainManagerActions.cpp.
#include "menu/MainManager.h"

#include <charconv>
#include <string>

#include "ads/AdsManager.h"
#include "menu/LevelListScroll.h"
#include "menu/MenuAds.h"
#include "menu/MenuObjects.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/PrefStore.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/PlayerLevel.h"
#include "profile/PrefKeys.h"
#include "telemetry/VersionCode.h"

namespace nm {

InstanceSlot<MainManager> MainManager::instance{"MainManager.instance"};

namespace {

constexpr int kCoinOfferAmount = 2000;
constexpr int kLevelCount = 60;
constexpr int kShakes = 100;
constexpr double kShakePause = 2.0;
constexpr double kRankFillSeconds = 4.0;

}  // namespace

void MainManager::awake() {
    instance.set(this);
    // Reward code 1 pays 2000 coins. The grant captures `this`, so onDestroy() drops the
    // registration.
    rewardGrants_ = RewardGrants::add({{1, [this] { _GiveCoinsOnAd(kCoinOfferAmount); }}});
}

void MainManager::onDestroy() {
    rewardGrants_.reset();
}

void MainManager::start() {
    startRoutine(shakeFreeCoins());
    Time::setTimeScale(1.0);
    RefreshCoinsText();
    RefreshGoldText();
    RefreshPlayerNumber();
    MenuPeers::run(peers.UnlockModes, "ModesManager.instance", "UnlockModes");
    UnlockLevels();
    refreshStatistics();
    Time::setTimeScale(1.0);
    refreshTrafficDensityText();
    setShown(BlackImage, false);
    if (LoadingFade) {
        LoadingFade->gameObject().setActive(false);
        tweens::fade(*LoadingFade, 0.0f, 0.1);
    }
    VersionCode::instance.call("MainMenu", [](VersionCode& v) { v.MainMenu(); });
    menuads::showSmallBanner();
    menuads::hideLargeBanner();
    // `Nextadcheck` is a one-time request to open the menu on the garage; clearing it lets the
    // next menu start stay on its usual panel.
    if (AdsManager* ads = AdsManager::Instance.get(); ads && ads->Nextadcheck) {
        ShowGaragePanel();
        ads->Nextadcheck = false;
    }
    Device::current().screenNeverSleeps = true;
}

void MainManager::RefreshCoinsText() {
    refreshBalance(coinsText, "coinsText", PrefKeys::COINS_PP);
}

void MainManager::RefreshGoldText() {
    refreshBalance(goldText, "goldText", PrefKeys::GOLD_PP);
}

// Writes one stored balance to all labels of a list. An empty list is logged, a null entry is
// skipped, and a balance not stored yet shows as 0.
void MainManager::refreshBalance(const std::vector<Text*>& labels, const char* arrayName,
                                 std::string_view key) {
    if (labels.empty()) {
        Debug::log(std::string(arrayName) + " is NULL");
        return;
    }
    const std::string balance = std::to_string(prefs().getInt(key, 0));
    for (Text* label : labels) {
        if (label) label->setText(balance);
    }
}

void MainManager::RefreshPlayerNumber() {
    // Updates the level before anything is displayed: the labels below read the stored level,
    // while the rank text uses the value returned here.
    const int level = PlayerLevel::update(prefs());
    for (Text* label : PlayerLevelNumberText) {
        if (label) label->setText(PlayerLevel::text(PlayerLevel::stored(prefs())));
    }
    MenuPeers::run(peers.UnlockModes, "ModesManager.instance", "UnlockModes");
    MenuPeers::run(peers.UnlockVehicles, "GarageManager.instance", "UnlockVehicles");
    MenuPeers::run(peers.UnlockStagesTimes, "StageManager.instance", "UnlockStagesTimes");
    if (PlayerRankText) PlayerRankText->setText(std::to_string(level));
    if (PlayerRankFillBar) {
        const float progress = PlayerLevel::progress(prefs().getInt(PrefKeys::XP_PP, 0));
        tweens::fillAmount(*PlayerRankFillBar, progress, kRankFillSeconds);
    }
}

void MainManager::refreshStatistics() {
    if (TotalLevelsClearedText) {
        // The unlocked count includes the newest level, which is not cleared yet: a count of 1
        // shows 0 and a count of 8 shows 7.
        TotalLevelsClearedText->setText(
            std::to_string(saturatingAdd(prefs().getInt(PrefKeys::UNLOCKED_LEVELS_PP, 1), -1)));
    }
    if (TimeTrialHighscoreText) {
        TimeTrialHighscoreText->setText(
            std::to_string(prefs().getInt(PrefKeys::TIME_TRIAL_HIGH_SCORE_PP, 0)));
    }
    if (EndlessHighscoreText) {
        EndlessHighscoreText->setText(
            std::to_string(prefs().getInt(PrefKeys::ENDLESS_HIGH_SCORE_PP, 0)));
    }
}

// Brings the level buttons in line with the stored count: hides the locks of open levels and moves
// the shine to the newest one. It only hides locks, so after the count is lowered, locks already
// hidden stay hidden.
void MainManager::UnlockLevels() {
    int n = prefs().getInt(PrefKeys::UNLOCKED_LEVELS_PP, 1);
    for (Button* button : levelBtns) {
        // Takes the shine material off every button first, so that only the newest level carries
        // it afterwards.
        if (Image* image = button ? button->graphic() : nullptr) image->material.clear();
    }
    if (n >= kLevelCount) n = kLevelCount;
    if (n >= 1) {
        // A count of 3 hides entries 0 to 2, the locks of levels 1 to 3. The second bound covers a
        // lock list shorter than the count.
        for (int k = 0; k < n && k < static_cast<int>(LevelsLocks.size()); ++k) {
            setShown(LevelsLocks[static_cast<size_t>(k)], false);
        }
    }
    // Guards the index below: a count of 3 picks button 2, while a count below 1 or beyond the
    // list leaves no button shining.
    if (n < 1 || n > static_cast<int>(levelBtns.size())) return;
    Button* newest = levelBtns[static_cast<size_t>(n - 1)];
    if (!newest) return;
    if (Image* image = newest->graphic()) image->material = shineMaterial;
    if (shineImage) {
        World& world = engine().world();
        world.setParent(*shineImage, &newest->gameObject());
        world.setFirstSibling(*shineImage);
        // Anchors at the middle and a zero offset centre the shine on its new parent, whatever the
        // button's size.
        shineImage->rect().anchorMin = shineImage->rect().anchorMax = {0.5f, 0.5f};
        shineImage->rect().anchoredPosition = {0.0f, 0.0f};
    }
}

void MainManager::UnlockAllLevels() {
    // Stores the number of locks as the count; UnlockLevels() must follow, since it reads that
    // count. Its cap at 60 applies to the display, not to the stored number.
    prefs().setInt(PrefKeys::UNLOCKED_LEVELS_PP, static_cast<int>(LevelsLocks.size()));
    UnlockLevels();
}

void MainManager::UnlockAllGame() {
    UnlockAllLevels();
    MenuPeers::run(peers.UnlockAllVehicles, "GarageManager.instance", "UnlockAllVehicles");
}

void MainManager::Classic_Next() {
    // Moves only the target; lateUpdate() brings the scrollbar there over the next frames. At the
    // last position the target stays put, as it does at the first one in Classic_Prev().
    classicScrollValue = LevelListScroll::next(classicScrollValue);
}

void MainManager::Classic_Prev() {
    classicScrollValue = LevelListScroll::previous(classicScrollValue);
}

void MainManager::lateUpdate() {
    // Easing runs only while `doScrolsValue` is set; otherwise the scrollbar keeps the value it
    // was given elsewhere, such as by dragging.
    if (!doScrolsValue || !ClassicScroll) return;
    ClassicScroll->setValue(
        LevelListScroll::ease(ClassicScroll->value(), classicScrollValue, Time::deltaTime()));
}

Routine MainManager::stopScrollingAfterASecond() {
    // Counts real time, so the easing also ends while the time scale is 0.
    co_await WaitForSecondsRealtime{1.0};
    doScrolsValue = false;
}

// Shakes the free-coins object 100 times with a 2 s pause before each, so the routine ends after
// about 200 s of real time. The 0.25 s shake is not awaited and falls within the next pause.
Routine MainManager::shakeFreeCoins() {
    ShakeOptions options;
    options.vibrato = 25;
    options.randomness = 90.0f;
    options.fadeOut = true;
    for (shakeCount = 0; shakeCount < kShakes; ++shakeCount) {
        co_await WaitForSecondsRealtime{kShakePause};
        // Checked after each wait, so the pointer may be cleared while the routine is running.
        if (FreeCoins) tweens::shakeAnchorPos(*FreeCoins, 0.25, {10.0f, 15.0f}, options);
    }
}

void MainManager::refreshTrafficDensityText() {
    if (!TrafficDensityText || !TrafficDensiytSlider) return;
    // A slider value of 7.5 reads "75%".
    const float percent = TrafficDensiytSlider->value() * 10.0f;
    char digits[32];
    // Writes the shortest digits that identify the float, so 75 gets no trailing zeros. It adds no
    // terminator, which is why the string is built up to `written.ptr`.
    const auto written = std::to_chars(digits, digits + sizeof digits, percent);
    TrafficDensityText->setText(std::string(digits, written.ptr) + "%");
}

}  // namespace nm
