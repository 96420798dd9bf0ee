/*
 * Keeps the score sheet of one run. Each physics step fixedUpdate() calls measure() for speed,
 * distance, streaks, score and near misses, then runModeClock(), which may end the run through
 * die(). Collisions arrive separately through the collider's event: collided() spoils the near
 * miss of a touched car, breaks the combo and counts hits. resetRun() must come before a new run,
 * as it clears the dead flag that stops all measuring.
 */
#include "packages/traffic/PlayerVehicleHandler.h"

#include <algorithm>

#include "packages/traffic/GameplayModeHandler.h"
#include "packages/traffic/NearMissDetector.h"
#include "packages/traffic/RacerSettings.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/traffic/TrafficVehicle.h"
#include "packages/vehicles/VehicleController.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace nm {

InstanceSlot<PlayerVehicleHandler> PlayerVehicleHandler::instance{"PlayerVehicleHandler.instance"};
Event<PlayerVehicleHandler&> PlayerVehicleHandler::onPlayerSpawned;
Event<PlayerVehicleHandler&> PlayerVehicleHandler::onPlayerDied;

void PlayerVehicleHandler::awake() {
    instance.set(this);
    vehicle_ = getComponent<VehicleController>();
    if (!vehicle_)
        Debug::warning("PlayerVehicleHandler on " + gameObject().name() +
                       " has no VehicleController");
}

void PlayerVehicleHandler::onEnable() {
    // Looked up here rather than when created, so the order the car's parts were added in does
    // not matter.
    collider_ = getComponent<BoxCollider>();
    if (collider_) {
        collisionListener_ =
            collider_->collisionEnter.subscribe([this](const ContactEvent& e) { collided(e); });
    }
}

void PlayerVehicleHandler::onDisable() {
    if (collider_) collider_->collisionEnter.unsubscribe(collisionListener_);
    collisionListener_ = 0;
}

const RacerSettings& PlayerVehicleHandler::settings() const {
    return GameplayModeHandler::activeSettings();
}

void PlayerVehicleHandler::resetRun(TrafficMode trafficMode) {
    // Set first, because the starting clock below depends on it.
    mode = trafficMode;
    distance = speed = score = 0.0f;
    nearMisses = combo = HitCount = 0;
    highSpeedCurrent = highSpeedTotal = opposideDirectionCurrent = opposideDirectionTotal = 0.0f;
    timeLeft = mode == TrafficMode::TimeAttack ? settings().timeAttackStartTime : 0.0f;
    bombHealth = 100.0f;
    // Starts disarmed, so a collision right after the spawn is not counted as a hit.
    nextHitTime = false;
    timeElaspedAfterLastHit = 0.0f;
    dead = false;
    comboTimeLeft_ = 0.0f;
    bombArmed_ = false;
}

bool PlayerVehicleHandler::onOppositeSide() const {
    return GameplayModeHandler::activeRoad().isOncomingSide(gameObject().position().x);
}

void PlayerVehicleHandler::fixedUpdate() {
    const float dt = static_cast<float>(Time::fixedDeltaTime());
    // Runs ahead of the early return below, so hits re-arm even while the car is frozen.
    if (!nextHitTime) {
        timeElaspedAfterLastHit += dt;
        if (timeElaspedAfterLastHit > settings().hitRearmTime) nextHitTime = true;
    }
    if (dead || !vehicle_ || vehicle_->frozen()) return;
    // Measured before the clock runs: with 0.01 s left, a near miss in this step adds its 2 s
    // first and the run goes on. The bomb likewise sees this step's speed.
    measure(dt);
    runModeClock(dt);
}

void PlayerVehicleHandler::measure(float dt) {
    const RacerSettings& s = settings();
    speed = vehicle_->speed();
    // km/h to metres in this step: 108 km/h is 30 m/s, so 0.6 m in 0.02 s.
    const float meters = speed / 3.6f * dt;
    distance += meters / 1000.0f;

    const bool fast = speed > s.highSpeedThreshold;
    if (fast) {
        highSpeedCurrent += dt;
        highSpeedTotal += dt;
    } else {
        highSpeedCurrent = 0.0f;
    }
    const bool against = onOppositeSide() && speed > s.oppositeDirectionMinimumSpeed;
    if (against) {
        opposideDirectionCurrent += dt;
        opposideDirectionTotal += dt;
    } else {
        opposideDirectionCurrent = 0.0f;
    }
    // The bonuses add up instead of multiplying: fast and against traffic pays 1 + 0.5 + 1 = 2.5
    // times, so those 0.6 m earn 0.15 points.
    score += meters * s.scorePerMeter *
             (1.0f + (fast ? s.highSpeedScoreBonus : 0.0f) +
              (against ? s.oppositeDirectionScoreBonus : 0.0f));

    // Expires before new near misses are scored, so one that comes too late starts again at 1.
    if (comboTimeLeft_ > 0.0f) {
        comboTimeLeft_ -= dt;
        if (comboTimeLeft_ <= 0.0f) combo = 0;
    }
    if (auto* traffic = TrafficSpawner::instance.get()) {
        // Without a collider the player counts as a point, and gaps are measured from its centre.
        const Vec3 size = collider_ ? collider_->size() : Vec3{};
        const int passed =
            NearMissDetector::update(gameObject().position(), size, speed, traffic->vehicles(), s);
        // Scored one by one, so two passes ending in the same step raise the combo twice.
        for (int i = 0; i < passed; ++i) scoreNearMiss();
    }
}

void PlayerVehicleHandler::scoreNearMiss() {
    ++nearMisses;
    onNearMiss.emit(*this);
    const RacerSettings& s = settings();
    // Tested before the timer is refilled on the next line. Three near misses in quick succession
    // pay 50, 100 and 150.
    combo = comboTimeLeft_ > 0.0f ? combo + 1 : 1;
    comboTimeLeft_ = s.comboTime;
    score += s.nearMissScore * static_cast<float>(combo);
    if (mode == TrafficMode::TimeAttack) timeLeft += s.timeAttackNearMissBonus;
}

void PlayerVehicleHandler::collided(const ContactEvent& contact) {
    // Comes before the speed test, so even a light scrape rules out a near miss for this pass.
    if (auto* car = contact.other->getComponent<TrafficVehicle>()) car->pass.touched = true;
    const RacerSettings& s = settings();
    if (!s.isTrafficLayer(contact.other->layer()) ||
        contact.relativeSpeed < s.minimumCollisionSpeed) {
        return;
    }
    combo = 0;
    comboTimeLeft_ = 0.0f;
    onHardCollision.emit(*this);
    // A hard collision during the re-arm time has already broken the combo and been announced, but
    // it adds no hit and does not restart the wait.
    if (!nextHitTime) return;
    nextHitTime = false;
    timeElaspedAfterLastHit = 0.0f;
    ++HitCount;
    onHit.emit(*this);
}

void PlayerVehicleHandler::runModeClock(float dt) {
    const RacerSettings& s = settings();
    if (mode == TrafficMode::TimeAttack) {
        // Held at zero, so displays don't show negative time.
        timeLeft = std::max(0.0f, timeLeft - dt);
        if (timeLeft <= 0.0f) die();
    } else if (mode == TrafficMode::Bomb) {
        // The bomb arms the first time the car reaches the safe speed.
        if (speed >= s.bombSafeSpeed) bombArmed_ = true;
        // Until armed, a slow start costs no health.
        if (!bombArmed_) return;
        // Loss is three times as fast as recovery: a full bomb lasts about 6.7 s below the safe
        // speed, and needs 20 s above it to refill from near zero.
        const float change =
            speed < s.bombSafeSpeed ? -s.bombDamagePerSecond : s.bombRecoveryPerSecond;
        bombHealth = std::clamp(bombHealth + change * dt, 0.0f, 100.0f);
        if (bombHealth <= 0.0f) die();
    }
}

void PlayerVehicleHandler::die() {
    // Set before the event, so listeners see a finished run. It also makes fixedUpdate() return
    // early, so the mode clock cannot call die() again.
    dead = true;
    if (auto* rb = getComponent<Rigidbody>()) rb->setKinematic(true);
    onPlayerDied.emit(*this);
}

}  // namespace nm
