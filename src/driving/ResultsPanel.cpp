/*
 * Fills the results labels and credits a run's money, by two routes. Results works at once from
 * the current car and picks the time-trial or the endless layout by the stored mode.
 * DisplayResults is started by the player-died event, waits a second, opens the content and uses
 * the endless layout with worded score labels. Both take their figures from moneyOf and end in
 * creditCurrency, so each run through either route adds to the stored total.
 */
#include "driving/ResultsPanel.h"

#include <cmath>
#include <string>

#include "driving/TimeTrialManager.h"
#include "packages/traffic/GameplayModeHandler.h"
#include "packages/traffic/NumberCountAnimation.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/NumberFormat.h"
#include "platform/PrefStore.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"

namespace nm {

InstanceSlot<ResultsPanel> ResultsPanel::instance{"ResultsPanel.instance"};

namespace {

// The mode number that gets the time-trial layout in Results; other stored values get the endless
// one.
constexpr int kTimeTrial = 3;

void setText(Text* label, const std::string& text) {
    if (label) label->setText(text);
}

std::string f0(double value) {
    return numbers::fixed(value, 0);
}

}  // namespace

void ResultsPanel::awake() {
    if (!instance.get()) instance.set(this);
}

void ResultsPanel::onEnable() {
    // The callback holds this panel's pointer, so onDisable has to unsubscribe it, or a later
    // death would reach a panel that is switched off or gone.
    diedListener_ = PlayerVehicleHandler::onPlayerDied.subscribe(
        [this](PlayerVehicleHandler& player) { startRoutine(DisplayResults(player)); });
}

void ResultsPanel::onDisable() {
    PlayerVehicleHandler::onPlayerDied.unsubscribe(diedListener_);
    diedListener_ = 0;
}

// Turns the drive into money, one part per statistic. Each float product is rounded down on its
// own: a distance of 2.5 at a multiplier of 3 gives 7.5 and pays 7. Near misses are whole numbers
// already and need no rounding.
ResultsPanel::Money ResultsPanel::moneyOf(const PlayerVehicleHandler& player) {
    const RacerSettings& s = GameplayModeHandler::activeSettings();
    return {
        std::floor(player.distance * static_cast<float>(s.totalDistanceMoneyMP)),
        static_cast<float>(player.nearMisses * s.totalNearMissMoneyMP),
        std::floor(player.highSpeedTotal * static_cast<float>(s.totalOverspeedMoneyMP)),
        std::floor(player.opposideDirectionTotal * static_cast<float>(s.totalOppositeDirectionMP))};
}

// The opposite-direction money is left out of the credit.
void ResultsPanel::creditCurrency(const Money& money) {
    PrefStore& store = prefs();
    // Opposite-direction money is in total() but not in this sum: parts of 250, 30 and 12 with 8
    // for the opposite direction show 300 and credit 292.
    const int earned =
        static_cast<int>(std::floor(money.distance + money.nearMiss + money.overspeed));
    // A plain int addition could overflow on a large stored total, which is undefined behaviour.
    store.setInt(PrefKeys::CURRENCY_PP,
                 saturatingAdd(store.getInt(PrefKeys::CURRENCY_PP, 0), earned));
}

// The drive and its money in the endless layout: whole numbers, distance to 2 places.
void ResultsPanel::showRunFigures(const PlayerVehicleHandler& player, const Money& money) {
    setText(totalDistance, numbers::fixed(player.distance, 2));
    setText(totalNearMiss, f0(player.nearMisses));
    setText(totalOverspeed, numbers::fixed(player.highSpeedTotal, 1));
    setText(totalOppositeDirection, numbers::fixed(player.opposideDirectionTotal, 1));
    setText(totalDistanceMoney, f0(money.distance));
    setText(totalNearMissMoney, f0(money.nearMiss));
    setText(totalOverspeedMoney, f0(money.overspeed));
    setText(totalOppositeDirectionMoney, f0(money.opposite));
    setText(totalMoney, f0(money.total()));
}

// Needs a living player's car, as the figures are read from it; without one nothing is shown or
// credited.
void ResultsPanel::Results() {
    const PlayerVehicleHandler* player = PlayerVehicleHandler::instance.get();
    if (!player) {
        Debug::log("PlayerVehicleHandler is NULL: results not shown");
        return;
    }
    PrefStore& store = prefs();
    const Money money = moneyOf(*player);
    // Rounded down before formatting, as formatting with no decimals would round to the nearest:
    // 1234.9 shows as 1234, not 1235.
    const std::string score = f0(std::floor(player->score));
    if (store.getInt(_MODE_SELECTED, 1) == kTimeTrial) {
        // Has to come before BestScore is read below, so that a record set by this run can show at
        // once.
        TimeTrialManager::instance.call("SetTimeTrialHighscore",
                                        [](TimeTrialManager& m) { m.SetTimeTrialHighscore(); });
        setText(CurrentScore, score);
        setText(BestScore, std::to_string(store.getInt(_TIME_TRIAL_HIGHSCORE, 0)));
        // This layout prints the floats in their shortest form, where showRunFigures uses a fixed
        // number of places.
        setText(totalDistance, numbers::shortest(player->distance));
        setText(totalNearMiss, std::to_string(player->nearMisses));
        setText(totalOverspeed, numbers::shortest(player->highSpeedTotal));
        setText(totalOppositeDirection, numbers::shortest(player->opposideDirectionTotal));
        setText(totalDistanceMoney, numbers::shortest(money.distance));
        setText(totalNearMissMoney, numbers::shortest(money.nearMiss));
        setText(totalOverspeedMoney, numbers::shortest(money.overspeed));
        setText(totalOppositeDirectionMoney, numbers::shortest(money.opposite));
        setText(totalMoney, numbers::shortest(money.total()));
    } else {
        setText(CurrentScore, score);
        setText(BestScore, std::to_string(store.getInt(PrefKeys::ENDLESS_HIGH_SCORE_PP, 0)));
        showRunFigures(*player, money);
    }
    creditCurrency(money);
}

// The reference may dangle after the wait, so only its address is used from then on and the
// figures come from the instance slot.
Routine ResultsPanel::DisplayResults(PlayerVehicleHandler& died) {
    co_await WaitForSecondsRealtime{1.0};
    // The car may have gone with its scene while the panel waited.
    const PlayerVehicleHandler* player = PlayerVehicleHandler::instance.get();
    // Covers both a missing car and a new one that took its place; in either case the panel stays
    // shut and no money is credited.
    if (player != &died) co_return;
    if (content) content->setActive(true);
    const Money money = moneyOf(*player);
    setText(CurrentScore, "Current Score: " + f0(std::floor(player->score)));
    setText(BestScore,
            "Best Score: " + std::to_string(prefs().getInt(PrefKeys::ENDLESS_HIGH_SCORE_PP, 0)));
    showRunFigures(*player, money);
    creditCurrency(money);
    // The count-up labels sit in the panel's body.
    NumberCountAnimation::animateAll(content ? *content : gameObject());
}

}  // namespace nm
