#pragma once

#include "packages/traffic/TrafficMode.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/InstanceSlot.h"
#include "platform/physics/ContactEvent.h"

namespace nm {

class BoxCollider;
class VehicleController;
struct RacerSettings;

// Measures the player's drive every physics step: distance, speed, score, near misses, the
// high-speed and opposite-direction streaks, the combo, hits, and the clocks of the time-attack
// and bomb modes. Nothing is measured while the car is frozen (kinematic), so a frozen run keeps
// what it had. Lives on the player's car next to its VehicleController, Rigidbody and collider.
class PlayerVehicleHandler : public Component {
  public:
    static InstanceSlot<PlayerVehicleHandler> instance;
    // Class-wide, so that a display can listen before any player exists.
    static Event<PlayerVehicleHandler&> onPlayerSpawned;
    static Event<PlayerVehicleHandler&> onPlayerDied;

    // Every near miss, after `nearMisses` grew and before the handler scores it.
    Event<PlayerVehicleHandler&> onNearMiss;
    // Every counted hit, after `HitCount` grew.
    Event<PlayerVehicleHandler&> onHit;
    // Every collision hard enough to break the combo, counted as a hit or not.
    Event<PlayerVehicleHandler&> onHardCollision;

    float distance = 0.0f;  // km this run
    float speed = 0.0f;     // km/h
    float score = 0.0f;
    int nearMisses = 0;
    // Seconds of the current unbroken stretch, and of the whole run.
    float highSpeedCurrent = 0.0f;
    float highSpeedTotal = 0.0f;
    float opposideDirectionCurrent = 0.0f;
    float opposideDirectionTotal = 0.0f;
    int combo = 0;
    float timeLeft = 0.0f;      // time attack
    float bombHealth = 100.0f;  // bomb, 0..100
    // Hits: counting is disarmed at spawn and after every counted hit until `hitRearmTime`
    // seconds have passed.
    int HitCount = 0;
    bool nextHitTime = false;
    float timeElaspedAfterLastHit = 0.0f;
    bool dead = false;
    TrafficMode mode = TrafficMode::OneWay;

    // Back to the values of a new run in `trafficMode`.
    void resetRun(TrafficMode trafficMode);
    VehicleController* vehicle() const { return vehicle_; }
    bool onOppositeSide() const;
    const RacerSettings& settings() const;

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

  private:
    void measure(float dt);
    void scoreNearMiss();
    void collided(const ContactEvent& contact);
    void runModeClock(float dt);
    void die();

    VehicleController* vehicle_ = nullptr;
    BoxCollider* collider_ = nullptr;
    int collisionListener_ = 0;
    float comboTimeLeft_ = 0.0f;
    bool bombArmed_ = false;
};

}  // namespace nm
