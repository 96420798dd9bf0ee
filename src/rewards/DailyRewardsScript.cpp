/*
 * Runs a daily calendar that pays coins for one day per 24 hours, lets an ad pay the next day
 * early, and lets a further ad double a payment. currentDay is the index of the next unpaid day
 * and lastClaimedTime starts the wait; widgets and checks are derived from these two. Start-up
 * loads them, restarts the calendar after a week without a normal claim, and then draws it. Ads
 * work in two steps: a request is made with a code, and the grant registered for that code in
 * awake() pays later. Claims change the state first, then save, then redraw.
 */
#include "rewards/DailyRewardsScript.h"

#include <cstdio>

#include "ads/AdsManager.h"
#include "platform/Engine.h"
#include "profile/PrefKeys.h"
#include "profile/Wallet.h"
#include "rewards/RewardWidgets.h"
#include "rewards/RewardedOffer.h"
#include "rewards/StoreManager.h"

// Index: start-up and stored data; the calendar's widgets; claims, ad claims and doublings;
// the panel and maintenance entries.

namespace nm {

InstanceSlot<DailyRewardsScript> DailyRewardsScript::instance{"DailyRewardsScript.instance"};

namespace {

// Each code ties an ad request to its grant handler, so the three must stay distinct.
constexpr int kAdDayCode = 31;
constexpr int kDoubleClaimedCode = 32;
constexpr int kDoubleAdAmountCode = 33;
constexpr TimeSpan kWait = TimeSpan::fromHours(24);
constexpr TimeSpan kRestartAfter = TimeSpan::fromHours(7 * 24);
// Days are indexed from 0, so 6 is the seventh day and a currentDay of 7 means that all are taken.
constexpr int kLastDay = 6;

std::string youGot(int amount) {
    return "You Got " + std::to_string(amount) + " Coins";
}

}  // namespace

// --- Start-up and stored data ------------------------------------------------------------

void DailyRewardsScript::awake() {
    instance.set(this);
    // The handlers capture this object, so the registration is held in a member and dropped in
    // onDestroy().
    rewardGrants_ =
        RewardGrants::add({{kAdDayCode, [this] { OnAdWatchedSuccess(); }},
                           {kDoubleClaimedCode, [this] { AfterDoubledTheClaimedReward(); }},
                           {kDoubleAdAmountCode, [this] { AfterDoubledTheRewardedADAmount(); }}});
}

void DailyRewardsScript::onDestroy() {
    rewardGrants_.reset();
}

void DailyRewardsScript::start() {
    // Read before ValidateData(), which may put it back to 0, and before UpdateUI(), which draws
    // from it.
    currentDay = prefs().getInt(CurrentDayKey, 0);
    LoadData();
    ValidateData();
    UpdateUI();
    // The panel stays closed while the wait runs, when all days are taken, and on a first run.
    if (!dayHasPassed() || currentDay > kLastDay || isFirstTime) {
        setPanel(false);
    } else if (!StoreManager::nextadcheckdailyreward) {
        setPanel(true);
    }
    if (currentDay <= kLastDay) {
        CheckFirstTime();
        if (isFirstTime) setPanel(false);
    }
}

// "LastClaimTime" is written in ISO form; the culture's default form of earlier versions is
// still read. A text in neither form counts as never claimed.
void DailyRewardsScript::LoadData() {
    // Stands for never claimed: the span from it to now is longer than both waits, so the calendar
    // begins at day 0 and can be claimed at once.
    lastClaimedTime = DateTime::MinValue();
    if (prefs().hasKey(LastClaimTimeKey)) {
        const std::string text = prefs().getString(LastClaimTimeKey);
        std::optional<DateTime> parsed = DateTime::parseIso(text);
        if (!parsed) parsed = DateTime::parseCultureDefault(text);
        if (parsed) {
            lastClaimedTime = *parsed;
        } else {
            Debug::warning(std::string(LastClaimTimeKey) + " \"" + text +
                           "\" is not a date and time: counted as never claimed");
        }
    }
    totalCoins = prefs().getInt(TotalCoinsKey, 0);
}

void DailyRewardsScript::ValidateData() {
    // 167 hours since the last claim keep the progress, 168 or more clear it. The claim time
    // itself stays, so day 0 is claimable right after the restart.
    if (sinceLastClaim() < kRestartAfter) return;
    currentDay = 0;
    if (!isFirstTime) {
        CheckFirstTime();
        if (!StoreManager::nextadcheckdailyreward) setPanel(!isFirstTime);
    }
    SaveData();
}

// Asking changes the answer: the first call creates the key, so a second one reports false. What
// counts is that the key exists, not its value.
void DailyRewardsScript::CheckFirstTime() {
    if (prefs().hasKey(FirstTimeKey)) {
        isFirstTime = false;
    } else {
        prefs().setInt(FirstTimeKey, 1);
        isFirstTime = true;
    }
}

void DailyRewardsScript::SaveData() {
    prefs().setString(LastClaimTimeKey, lastClaimedTime.toIso());
    prefs().setInt(CurrentDayKey, currentDay);
    prefs().setInt(TotalCoinsKey, totalCoins);
    prefs().save();
}

TimeSpan DailyRewardsScript::sinceLastClaim() const {
    return engine().wallClock().now() - lastClaimedTime;
}

// A clock moved back before the last claim gives a negative span: not a day.
bool DailyRewardsScript::dayHasPassed() const {
    return sinceLastClaim() >= kWait;
}

// --- The calendar's widgets --------------------------------------------------------------

void DailyRewardsScript::UpdateUI() {
    // Read once, so that all the day widgets agree even if the wait ends during the loop.
    const bool claimable = dayHasPassed();
    for (int i = 0; i < dayCount(); ++i) {
        const DailyRewardsButton& day = dailyRewardButtons[static_cast<size_t>(i)];
        if (i == currentDay) {
            setInteractable(day.DR_Button, claimable);
            setShown(day.Claim_Button, claimable);
        } else {
            if (i < currentDay) setShown(day.TickIcon, true);
            setInteractable(day.DR_Button, false);
            setShown(day.Claim_Button, false);
        }
    }
    for (size_t j = 0; j < rewardedAdButtons.size(); ++j) {
        setShown(rewardedAdButtons[j], false);
        // While the wait runs, the ad button of the day just before currentDay shows. With
        // currentDay 3 that is button 2, and its ad pays day index 3.
        if (currentDay <= kLastDay && static_cast<int>(j) == currentDay - 1 && !claimable) {
            setShown(rewardedAdButtons[j], true);
        }
    }
}

void DailyRewardsScript::update() {
    UpdateTimerText();
}

void DailyRewardsScript::UpdateTimerText() {
    if (dayHasPassed() || currentDay >= dayCount()) {
        setText(timerText, currentDay > kLastDay ? "All Rewards have been claimed!"
                                                 : "Claim your reward now!");
        return;
    }
    // A claim at 10:00 seen at 15:30 shows 18:30:00.
    const TimeSpan left = (lastClaimedTime + kWait) - engine().wallClock().now();
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "Time: %02d:%02d:%02d", left.hours(), left.minutes(),
                  left.seconds());
    setText(timerText, buffer);
}

void DailyRewardsScript::setPanel(bool shown) {
    setShown(dailyRewardPanel, shown);
}

// --- Claims, ad claims and doublings -----------------------------------------------------

void DailyRewardsScript::ClaimDailyReward(int day) {
    if (day != currentDay) {
        Debug::warning("Cannot claim reward for this day.");
        return;
    }
    if (!dayHasPassed()) {
        Debug::warning("24 hours have not passed since the last claim.");
        return;
    }
    // Looked up before anything changes, so a day without an amount leaves the progress and the
    // claim time as they were.
    const std::optional<int> amount = amountOf(day);
    if (!amount) return;
    // Kept for a later doubling, which needs the paid day after currentDay has moved on.
    Ad_Day = day;
    pay(*amount);
    showPopup(*amount, true);
    Debug::log("Day " + std::to_string(day + 1) + " reward claimed! Awarded " +
               std::to_string(*amount) + " coins.");
    lastClaimedTime = engine().wallClock().now();
    // The cap keeps the index at one past the last day: with 7 days, claiming index 6 gives 7 and
    // it goes no higher.
    currentDay = std::min(currentDay + 1, dayCount());
    SaveData();
    UpdateUI();
}

void DailyRewardsScript::ClaimRewardWithAd(int day) {
    // The argument is the day whose button was pressed, not the day to be paid: with currentDay 3
    // only 2 is accepted.
    if (currentDay > kLastDay || currentDay != day + 1) {
        Debug::warning("Invalid ad reward claim.");
        return;
    }
    // Set before asking, since the grant handler takes no argument and reads the day from here.
    Ad_Day = day;
    askForRewardedAd(kAdDayCode);
}

// Pays only the day the ad was asked for, once: a repeated grant finds that day taken.
void DailyRewardsScript::OnAdWatchedSuccess() {
    // With Ad_Day 2 the first grant finds currentDay 3 and raises it to 4; a second one compares 4
    // with 3 and stops.
    if (currentDay != Ad_Day + 1 || currentDay > kLastDay) {
        Debug::warning("Day " + std::to_string(Ad_Day + 2) + " was already taken: not paid again");
        return;
    }
    const std::optional<int> amount = amountOf(Ad_Day + 1);
    if (!amount) return;
    pay(*amount);
    showPopup(*amount, false);
    Debug::log("Day " + std::to_string(Ad_Day + 1) + " reward claimed via ad! Awarded " +
               std::to_string(*amount) + " coins.");
    // lastClaimedTime is left alone, so an ad claim doesn't restart the 24-hour wait.
    ++currentDay;
    SaveData();
    UpdateUI();
}

void DailyRewardsScript::DoubleTheClaimedReward() {
    askForRewardedAd(kDoubleClaimedCode);
}

void DailyRewardsScript::DoubleTheRewardedADAmount() {
    askForRewardedAd(kDoubleAdAmountCode);
}

// A doubling pays once per claim: the offer is taken down when it pays.
void DailyRewardsScript::AfterDoubledTheClaimedReward() {
    if (!doubleClaimedOffered_) {
        Debug::warning("No claimed reward is waiting to be doubled");
        return;
    }
    showDoubled(amountOf(Ad_Day));
}

void DailyRewardsScript::AfterDoubledTheRewardedADAmount() {
    if (!doubleAdAmountOffered_) {
        Debug::warning("No ad reward is waiting to be doubled");
        return;
    }
    // The ad paid the day after the one its button belongs to, hence the + 1.
    showDoubled(amountOf(Ad_Day + 1));
}

// Gives no value for a day outside the amounts, and callers then pay nothing.
std::optional<int> DailyRewardsScript::amountOf(int day) const {
    if (day < 0 || day >= static_cast<int>(DailyRewardAmount.size())) {
        Debug::warning("The calendar has no day " + std::to_string(day + 1) + ": nothing paid");
        return std::nullopt;
    }
    return DailyRewardAmount[static_cast<size_t>(day)];
}

void DailyRewardsScript::pay(int amount) {
    totalCoins += amount;
    Wallet::add(prefs(), PrefKeys::COINS_PP, amount);
    // Runs after the wallet has stored the new balance, so the refresh doesn't come too early.
    MenuCalls::run(menu.RefreshCoinsText, "MainManager.RefreshCoinsText");
}

void DailyRewardsScript::showPopup(int amount, bool afterNormalClaim) {
    setShown(DoubleRewardPopupPanel, true);
    setShown(DoubleClaimedRewardButton, afterNormalClaim);
    setShown(DoubleRewardAdAmountButton, !afterNormalClaim);
    // The flags follow the two buttons: one offer is open at a time, and a new popup replaces an
    // offer left unused.
    doubleClaimedOffered_ = afterNormalClaim;
    doubleAdAmountOffered_ = !afterNormalClaim;
    setText(ClaimedRewardText, youGot(amount));
}

void DailyRewardsScript::showDoubled(std::optional<int> amount) {
    // Both offers are closed before the amount is checked, so the grant uses up the offer even
    // when there is nothing to pay.
    doubleClaimedOffered_ = false;
    doubleAdAmountOffered_ = false;
    if (!amount) return;
    pay(*amount);
    // The claim already paid the amount once and this adds it again: 100 then and 100 now are
    // shown as 200.
    setText(ClaimedRewardText, youGot(2 * *amount));
    setShown(DoubleClaimedRewardButton, false);
    setShown(DoubleRewardAdAmountButton, false);
}

// --- The panel and maintenance -----------------------------------------------------------

void DailyRewardsScript::OpenDailyRewardPanel() {
    setPanel(true);
    // Opening the panel by hand also ends the first-run state, since the key now exists.
    prefs().setInt(FirstTimeKey, 1);
}

void DailyRewardsScript::DailyRewardBackButton() {
    setPanel(false);
    AdsManager::Instance.call("showInterstitialAd_WithTimer",
                              [](AdsManager& ads) { ads.showInterstitialAd_WithTimer(1); });
}

void DailyRewardsScript::ResetProgress() {
    prefs().deleteKey(LastClaimTimeKey);
    prefs().deleteKey(CurrentDayKey);
    prefs().deleteKey(TotalCoinsKey);
    currentDay = 0;
    totalCoins = 0;
    lastClaimedTime = DateTime::MinValue();
    // Writes the three keys back with their starting values, so they are present after a reset.
    // The first-run key isn't touched.
    SaveData();
    UpdateUI();
}

}  // namespace nm
