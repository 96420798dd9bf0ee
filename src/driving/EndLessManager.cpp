/*
 * Keeps a best score per mode in the preference store; both setters go through storeBestScore and
 * differ only in their key.
 */
#include "driving/EndLessManager.h"

#include "driving/RunPayout.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"

namespace nm {

InstanceSlot<EndLessManager> EndLessManager::instance{"EndLessManager.instance"};

void storeBestScore(std::string_view key) {
    const PlayerVehicleHandler* handler = PlayerVehicleHandler::instance.get();
    if (!handler) return;
    PrefStore& store = Engine::current().prefs();
    // A key not yet stored reads as 0, so a first score of 0 is written too. Without a handler
    // nothing is touched.
    if (handler->score >= static_cast<float>(store.getInt(key, 0)))
        store.setInt(key, RunPayout::truncate(handler->score));
}

void EndLessManager::awake() {
    instance.set(this);
}

void EndLessManager::SetEndlessHighscore() {
    storeBestScore(_ENDLESS_HIGHSCORE);
}

void EndLessManager::SetFreeRideHighscore() {
    storeBestScore(_FREE_RIDE_HIGHSCORE);
}

}  // namespace nm
