/*
 * Turns the stored mode into a road layout, then places the player's car on that road and starts
 * its run. awake() settles the mode and the lane directions before start() spawns, because the
 * spawn lane depends on them. Other code reads the road and settings through the static getters,
 * which also work when no handler is registered.
 */
#include "packages/traffic/GameplayModeHandler.h"

#include <string>

#include "packages/traffic/PlayerVehicleHandler.h"
#include "packages/traffic/VehicleFactory.h"
#include "packages/vehicles/MobileControls.h"
#include "packages/vehicles/VehicleController.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace nm {

InstanceSlot<GameplayModeHandler> GameplayModeHandler::instance{"GameplayModeHandler.instance"};

namespace {
// The getters return references, so the fallbacks need static lifetime.
const RoadLayout kDefaultRoad;
const RacerSettings kDefaultSettings;
}  // namespace

const RoadLayout& GameplayModeHandler::activeRoad() {
    auto* handler = instance.get();
    return handler ? handler->roadLayout : kDefaultRoad;
}

const RacerSettings& GameplayModeHandler::activeSettings() {
    auto* handler = instance.get();
    return handler ? handler->settings : kDefaultSettings;
}

void GameplayModeHandler::awake() {
    instance.set(this);
    const int stored = prefs().getInt(SELECTED_MODE_INDEX_PP, 0);
    // Checked before the cast, so that a stale or damaged preference falls back to one-way instead
    // of becoming an invalid mode.
    if (stored < 0 || stored > static_cast<int>(TrafficMode::Bomb)) {
        Debug::warning("Unknown traffic mode " + std::to_string(stored) + ": one-way traffic used");
        trafficMode = TrafficMode::OneWay;
    } else {
        trafficMode = static_cast<TrafficMode>(stored);
    }
    // Decides the default start: with four 3.6 m lanes firstOwnLane() is lane 0 at x = -5.4
    // one-way, but lane 2 at x = 1.8 two-way.
    roadLayout.twoWay = trafficMode == TrafficMode::TwoWay;
}

void GameplayModeHandler::start() {
    enableGameplayCanvas(true);
    spawnPlayer();
}

void GameplayModeHandler::enableGameplayCanvas(bool enabled) {
    if (gameplayCanvas) gameplayCanvas->setActive(enabled);
}

void GameplayModeHandler::spawnPlayer() {
    if (!player) {
        Debug::warning("GameplayModeHandler has no player vehicle: nothing spawned");
        return;
    }
    Transform& t = player->transform();
    if (spawnPoint) {
        const Vec3 parent = player->parent() ? player->parent()->position() : Vec3{};
        t.localPosition = spawnPoint->position() - parent;
    } else {
        t.localPosition = {roadLayout.laneCenter(roadLayout.firstOwnLane()), 0.0f, 0.0f};
    }
    t.localEulerAngles = {};
    player->setActive(true);

    auto* handler = player->getComponent<PlayerVehicleHandler>();
    auto* vehicle = player->getComponent<VehicleController>();
    if (vehicle) {
        auto* box = player->getComponent<BoxCollider>();
        const float width = box ? box->size().x : VehicleFactory::kCarSize.x;
        // The limits apply to the car's centre, so half its width is taken off: a 2 m wide car on
        // a 14.4 m road may reach x = 6.2 either way.
        const float edge = roadLayout.halfWidth() - width * 0.5f;
        vehicle->minX = -edge;
        vehicle->maxX = edge;
        if (auto* rb = vehicle->rigidbody()) rb->setVelocity({});
        if (controls) controls->vehicle = vehicle;
    }
    if (!handler) {
        Debug::warning("Player vehicle " + player->name() + " has no PlayerVehicleHandler");
        return;
    }
    // The run is reset before the event, so listeners read the new run's values. A car without a
    // handler is still placed and shown, but gets neither.
    handler->resetRun(trafficMode);
    PlayerVehicleHandler::onPlayerSpawned.emit(*handler);
}

}  // namespace nm
