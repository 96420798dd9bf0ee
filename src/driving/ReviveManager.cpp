/*
 * Puts a crashed run back in motion. The gold and the ad route meet in _Revive, which clears the
 * car's hit count and passes the run to reviveRun. That releases the run, resets the hits-left
 * label for the selected mode, restarts the mission or trial clock where there is one, and
 * switches the audio sources on last.
 */
#include "driving/ReviveManager.h"

#include <string>

#include "driving/LevelManager.h"
#include "driving/LevelProgressManager.h"
#include "driving/TimeTrialManager.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "platform/PrefStore.h"
#include "platform/ui/Text.h"

namespace nm {

InstanceSlot<ReviveManager> ReviveManager::instance{"ReviveManager.instance"};

void ReviveManager::awake() {
    instance.set(this);
}

void ReviveManager::setHitsLeft(int left) {
    if (hitCount) hitCount->setText(std::to_string(left));
}

void ReviveManager::ReviveWithGold() {
    PrefStore& store = prefs();
    // Refuses at 9 gold or less, so exactly 10 is enough.
    if (store.getInt(_GOLD_PP, 0) <= kRevivePrice - 1) return;
    _Revive();
    // The balance is read again after the revive, so a change made to it meanwhile is not
    // overwritten.
    store.setInt(_GOLD_PP, store.getInt(_GOLD_PP, 0) - kRevivePrice);
}

void ReviveManager::ReviveWithAd() {
    _Revive();
}

void ReviveManager::_Revive() {
    if (PlayerVehicleHandler* handler = PlayerVehicleHandler::instance.get()) handler->HitCount = 0;
    LevelManager::instance.call("_Revive", [this](LevelManager& run) { reviveRun(run); });
}

void ReviveManager::reviveRun(LevelManager& run) {
    run.releaseAfterRevive();
    const int mode = prefs().getInt(_MODE_SELECTED, 1);
    if (mode == 1) {
        // While this flag is down the mission's fixedUpdate returns at once, so its clock and
        // target would stay frozen after the revive.
        LevelProgressManager::instance.call(
            "checkProgress", [](LevelProgressManager& mission) { mission.checkProgress = true; });
        setHitsLeft(LevelManager::kCampaignHits);
    } else if (mode == 2) {
        setHitsLeft(LevelManager::kEndlessHits);
    } else if (mode == 3) {
        setHitsLeft(LevelManager::kEndlessHits);
        // The time is added before the clock restarts: a trial of 90 seconds that ended at a
        // TimeTook of -90 resumes at -65, with 25 seconds left.
        TimeTrialManager::instance.call("GiveMoreTimeToTimeTrial", [](TimeTrialManager& trial) {
            trial.GiveMoreTimeToTimeTrial(kTimeTrialReviveSeconds);
            trial.checkPorgress = true;
        });
    }
    run.switchAudioSources(true);
}

}  // namespace nm
