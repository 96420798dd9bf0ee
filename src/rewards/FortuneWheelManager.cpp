/*
 * Draws a weighted sector, turns the wheel onto it over four seconds, pays the win and offers to
 * double it for an ad. A button press or an ad grant leads to TurnWheel, which fixes the result
 * and takes the cost at once; update then only animates towards the stored angle and runs the
 * sector's callback when the wheel stops. The callback pays through RewardCoins, which opens the
 * doubling offer by way of Claim. The coin balance and the time of the last free spin are kept in
 * the preferences, while the state of a running spin lives only in the fields.
 */
#include "rewards/FortuneWheelManager.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "ads/AdsManager.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "profile/PrefKeys.h"
#include "profile/Wallet.h"
#include "rewards/RewardWidgets.h"
#include "rewards/RewardedOffer.h"

// Index: creation and the free-spin time; spins and their animation; wins, doubling and the
// balance labels; the per-frame buttons and timer.

namespace nm {

using namespace rewardui;

InstanceSlot<FortuneWheelManager> FortuneWheelManager::instance{"FortuneWheelManager.instance"};

namespace {

// Each code is used twice: awake registers a handler under it, and the ad request sends it. The
// two uses must stay the same or the ad's grant finds no handler here.
constexpr int kSpinWheelCode = 25;
constexpr int kDoubledCode = 26;

// Enabled: pressable and fully opaque; disabled: not pressable and half transparent. The tint
// is white, so the button keeps its own colours.
void setEnabledLook(Button* button, bool enabled) {
    if (!button) return;
    button->interactable = enabled;
    if (Image* image = button->graphic()) image->color.a = enabled ? 1.0f : 0.5f;
}

// "01:02:03"
std::string clockFace(int h, int m, int s) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", h, m, s);
    return buffer;
}

}  // namespace

// --- Creation and the free-spin time -----------------------------------------------------

void FortuneWheelManager::awake() {
    instance.set(this);
    // The handlers capture `this`, so the registration must not outlive the component; onDestroy
    // drops it.
    rewardGrants_ = RewardGrants::add(
        {{kSpinWheelCode, [this] { SpinWheel(); }}, {kDoubledCode, [this] { Doubled(); }}});
    setText(CurrentCoinsText, std::to_string(coins()));
    for (const FortuneWheelSector& sector : Sectors) {
        if (!sector.ValueTextObject) continue;
        if (Text* label = sector.ValueTextObject->getComponent<Text>()) {
            label->setText(std::to_string(sector.RewardValue));
        }
    }
    if (!IsFreeTurnEnabled) {
        setShown(NextTurnTimerWrapper, false);
        return;
    }
    SetNextFreeTime();
    // With no stored value, or a stored 1, a free spin is ready at once, whatever the last spin
    // time says. This has to follow SetNextFreeTime, which clears the flag and would undo it.
    if (!prefs().hasKey(PrefKeys::DAILYON_PP) || prefs().getInt(PrefKeys::DAILYON_PP) == 1) {
        _isFreeTurnAvailable = true;
        _nextFreeTurnTime = DateTime::MinValue();
        prefs().setInt(PrefKeys::DAILYON_PP, 1);
    }
    if (!prefs().hasKey(LAST_FREE_TURN_TIME_NAME)) {
        prefs().setString(LAST_FREE_TURN_TIME_NAME, std::to_string(now().ticks));
    }
}

void FortuneWheelManager::onDestroy() {
    rewardGrants_.reset();
}

// Works out the next free spin as the stored last time plus the timer period, and marks the free
// spin as used. With no stored time the period starts now. TurnWheel stores the new time before
// calling this, so the wait counts from that spin.
void FortuneWheelManager::SetNextFreeTime() {
    _timerRemainingHours = TimerMaxHours;
    _timerRemainingMinutes = TimerMaxMinutes;
    _timerRemainingSeconds = TimerMaxSeconds;
    const DateTime current = now();
    const std::string stored =
        prefs().getString(LAST_FREE_TURN_TIME_NAME, std::to_string(current.ticks));
    int64_t ticks = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), ticks);
    DateTime last = current;
    // The whole string must be a number: "123x" parses to 123 but stops before the end, so it is
    // refused, as is a count outside the DateTime range.
    if (error == std::errc() && end == stored.data() + stored.size() &&
        DateTime::validTicks(ticks)) {
        last = DateTime{ticks};
    } else {
        Debug::warning(std::string(LAST_FREE_TURN_TIME_NAME) + " \"" + stored +
                       "\" is not a tick count: the period starts now");
    }
    _nextFreeTurnTime = last + TimeSpan::of(TimerMaxHours, TimerMaxMinutes, TimerMaxSeconds);
    _isFreeTurnAvailable = false;
}

// Removes only the stored time. The wait already held in _nextFreeTurnTime goes on until
// SetNextFreeTime runs again.
void FortuneWheelManager::ResetTimer() {
    prefs().deleteKey(LAST_FREE_TURN_TIME_NAME);
}

// --- Spins -------------------------------------------------------------------------------

void FortuneWheelManager::TurnWheelButtonClick() {
    if (_isFreeTurnAvailable) {
        setShown(adBtn, false);
        setShown(backBnt, false);
        setShown(PaidTurnButton, false);
        TurnWheel(true);
    } else if (IsPaidTurnEnabled) {
        // An ad spin leaves TurnCost at 0, so the price is put back before the balance is compared
        // with it. A balance of exactly 500 is enough; with less, the press does nothing.
        TurnCost = 500;
        if (coins() >= TurnCost) {
            TurnWheel(false);
            setShown(adBtn, false);
            setShown(backBnt, false);
            setShown(PaidTurnButton, false);
        }
    }
}

void FortuneWheelManager::WatchAdToSpin() {
    askForRewardedAd(kSpinWheelCode);
}

void FortuneWheelManager::SpinWheel() {
    // The ad has paid for this spin, so it goes through the paid path at no cost and leaves the
    // free-spin timer alone.
    TurnCost = 0;
    TurnWheel(false);
}

// Adds up the weights until the sum reaches r. With weights 50, 30 and 20, r = 60 passes the first
// sum of 50 and stops at 80, index 1. A sector of weight 0 is never picked by the loop, since r
// starts at 1; if no sum reaches r, as when all weights are 0, sector 0 is used.
size_t FortuneWheelManager::SectorForDraw(const std::vector<FortuneWheelSector>& sectors, int r) {
    int sum = 0;
    for (size_t i = 0; i < sectors.size(); ++i) {
        sum += sectors[i].Probability;
        if (sum >= r) return i;
    }
    return 0;
}

float FortuneWheelManager::SectorAngle(size_t index, size_t count) {
    // The division is in whole degrees: with 8 sectors, index 2 gives 45 * 3 = 135. `count` must
    // not be 0, which TurnWheel ensures by leaving early when there are no sectors.
    return static_cast<float>(360 / static_cast<int>(count) * static_cast<int>(index + 1));
}

void FortuneWheelManager::TurnWheel(bool isFree) {
    if (Sectors.empty()) {
        Debug::warning("FortuneWheelManager has no sectors: the spin is skipped");
        return;
    }
    _currentLerpRotationTime = 0.0f;
    setShown(backBnt, false);
    const int total = std::accumulate(Sectors.begin(), Sectors.end(), 0,
                                      [](int sum, const auto& s) { return sum + s.Probability; });
    // Every sector comes up in proportion to its weight: r runs over 1 .. total.
    const int r = engine().random().rangeInclusive(1, std::max(total, 1));
    const size_t chosen = SectorForDraw(Sectors, r);
    // Points into Sectors, so the vector must not be resized or replaced until the wheel has
    // stopped and the callback has run.
    _finalSector = &Sectors[chosen];
    _isStarted = true;
    // The extra 1800 degrees are five full turns, so they do not change where the wheel stops.
    _finalAngle = SectorAngle(chosen, Sectors.size()) + kExtraTurns;

    // A free spin starts the next waiting period and returns before any coins are taken or a cost
    // is shown.
    if (isFree) {
        prefs().setString(LAST_FREE_TURN_TIME_NAME, std::to_string(now().ticks));
        SetNextFreeTime();
        return;
    }
    // No check of the balance here: TurnWheelButtonClick has compared it with the cost, and an ad
    // spin costs 0.
    setCoins(coins() - TurnCost);
    refreshCoins();
    ShowDelta(std::string("-").append(std::to_string(TurnCost)));
    startRoutine(HideCoinsDelta());
    startRoutine(UpdateCoinsAmount());
}

// The curve 6t^5 - 15t^4 + 10t^3 has no slope at either end, so the wheel starts and stops gently.
// At t = 0.25 it has covered about 0.10 of the way, at t = 0.5 exactly half. The clamp keeps
// rounding from pushing the result outside 0 to 1.
float FortuneWheelManager::Ease(float t) {
    const float eased = t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
    return std::clamp(eased, 0.0f, 1.0f);
}

void FortuneWheelManager::UpdateSpin() {
    if (!_isStarted) return;
    _currentLerpRotationTime += static_cast<float>(Time::deltaTime());
    if (_currentLerpRotationTime <= kSpinSeconds) {
        const float eased = Ease(_currentLerpRotationTime / kSpinSeconds);
        setRotation(_startAngle + (_finalAngle - _startAngle) * eased);
        return;
    }
    // Cleared before the callback runs, so the win is paid once and not again on the next frame.
    _isStarted = false;
    _currentLerpRotationTime = kSpinSeconds;
    setRotation(_finalAngle);  // lands exactly on the drawn sector
    // Keeps only the part within one turn as the next start: 1935 becomes 135. Without it the
    // start would grow with each spin and the next one would cover too little distance.
    _startAngle = std::fmod(_finalAngle, 360.0f);
    if (_finalSector && _finalSector->RewardCallback) _finalSector->RewardCallback();
    // Started after the callback, so the "+" amount that RewardCoins shows stays up for about a
    // second.
    startRoutine(HideCoinsDelta());
}

void FortuneWheelManager::setRotation(float degrees) {
    if (Circle) Circle->transform().localEulerAngles = {0.0f, 0.0f, degrees};
}

// --- Wins, doubling and the balance labels -----------------------------------------------

void FortuneWheelManager::RewardCoins(int awardCoins) {
    setShown(adBtn, true);
    setShown(backBnt, true);
    setShown(PaidTurnButton, true);
    // Set before Claim, which pays and announces this amount; Doubled later pays the same field
    // again.
    addedCoins = awardCoins;
    Claim();
    ShowDelta(std::string("+").append(std::to_string(awardCoins)));
    setShown(backBnt, true);
    startRoutine(UpdateCoinsAmount());
}

void FortuneWheelManager::Claim() {
    setText(amountText,
            "You Got " + std::to_string(addedCoins) + " Coins Watch ad to Double your Reward!");
    setShown(adPanel, true);
    doublingOffered_ = true;
    Wallet::add(prefs(), PrefKeys::COINS_PP, addedCoins);
    refreshCoins();
}

void FortuneWheelManager::DoubleONAd() {
    askForRewardedAd(kDoubledCode);
}

// A repeated grant of the same ad finds the win already doubled.
void FortuneWheelManager::Doubled() {
    if (!doublingOffered_) {
        Debug::warning("Doubled: no win is waiting to be doubled");
        return;
    }
    // Closed before paying, so one win is doubled at most once: a win of 200 pays 200 in Claim and
    // 200 here, 400 in all.
    doublingOffered_ = false;
    setShown(claimPanel, true);
    Wallet::add(prefs(), PrefKeys::COINS_PP, addedCoins);
    refreshCoins();
}

void FortuneWheelManager::BackSpin() {
    // Scaling to zero hides the panel without deactivating its object.
    if (SpinPanel) SpinPanel->transform().localScale = {0.0f, 0.0f, 0.0f};
    AdsManager::Instance.call("showInterstitialAd_WithTimer",
                              [](AdsManager& ads) { ads.showInterstitialAd_WithTimer(1); });
}

void FortuneWheelManager::ShowDelta(const std::string& text) {
    setText(DeltaCoinsText, text);
    setShown(DeltaCoinsText, true);
}

Routine FortuneWheelManager::HideCoinsDelta() {
    co_await WaitForSeconds{1.0};
    setShown(DeltaCoinsText, false);
}

// The panel's balance label follows the stored balance for half a second.
Routine FortuneWheelManager::UpdateCoinsAmount() {
    refreshCoins();
    for (double elapsed = 0.0; elapsed < 0.5; elapsed += Time::deltaTime()) {
        setText(CurrentCoinsText, std::to_string(coins()));
        co_await EndOfFrame{};
    }
    // One last write after the loop, so a change made during the final wait still reaches the
    // label.
    setText(CurrentCoinsText, std::to_string(coins()));
}

int FortuneWheelManager::coins() const {
    return Wallet::balance(prefs(), PrefKeys::COINS_PP);
}

void FortuneWheelManager::setCoins(int value) {
    prefs().setInt(PrefKeys::COINS_PP, value);
}

void FortuneWheelManager::refreshCoins() {
    MenuCalls::run(menu.RefreshCoinsText, "MainManager.RefreshCoinsText");
}

DateTime FortuneWheelManager::now() const {
    return engine().wallClock().now();
}

// --- Each frame --------------------------------------------------------------------------

void FortuneWheelManager::update() {
    // The buttons are set before the timer is checked, so a free spin that becomes ready in this
    // frame shows on its button in the next one.
    UpdateTurnButtons();
    if (IsFreeTurnEnabled) UpdateFreeTurnTimer();
    UpdateSpin();
}

// Runs every frame and so has the last word on which spin button is visible. An available free
// spin comes first, then the paid button, greyed while the wheel turns; with neither, the free
// button stays visible but disabled.
void FortuneWheelManager::UpdateTurnButtons() {
    if (_isFreeTurnAvailable) {
        setShown(FreeTurnButton, true);
        setShown(PaidTurnButton, false);
        setEnabledLook(FreeTurnButton, true);
    } else if (IsPaidTurnEnabled) {
        setShown(PaidTurnButton, true);
        setShown(FreeTurnButton, false);
        setEnabledLook(PaidTurnButton, !_isStarted);
    } else {
        setShown(FreeTurnButton, true);
        setShown(PaidTurnButton, false);
        setEnabledLook(FreeTurnButton, false);
    }
}

void FortuneWheelManager::UpdateFreeTurnTimer() {
    if (_isFreeTurnAvailable) return;
    const TimeSpan left = _nextFreeTurnTime - now();
    _timerRemainingHours = left.hours();
    _timerRemainingMinutes = left.minutes();
    _timerRemainingSeconds = left.seconds();
    // The spin is ready once hours, minutes and seconds are all zero or below, which also covers a
    // period that ended while the game was closed.
    if (_timerRemainingHours > 0 || _timerRemainingMinutes > 0 || _timerRemainingSeconds > 0) {
        setText(NextFreeTurnTimerText,
                clockFace(_timerRemainingHours, _timerRemainingMinutes, _timerRemainingSeconds));
    } else {
        setText(NextFreeTurnTimerText, "Ready!");
        _isFreeTurnAvailable = true;
    }
}

}  // namespace nm
