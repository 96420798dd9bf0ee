#pragma once

#include <cstdint>

namespace nm {

// The traffic package's global settings: what a run pays, what counts as a hard collision, and
// the thresholds behind the measured streaks. Speeds in km/h unless said otherwise.
struct RacerSettings {
    static constexpr int kTrafficLayer = 8;
    static constexpr int kPlayerLayer = 9;

    // Money per km driven, per near miss, per second above the high speed and per second on
    // the oncoming side.
    int totalDistanceMoneyMP = 100;
    int totalNearMissMoneyMP = 50;
    int totalOverspeedMoneyMP = 10;
    int totalOppositeDirectionMP = 10;

    // A touch of something on `trafficLayers` at this relative speed (m/s) or more is a hard
    // collision: it breaks the combo and may count as a hit.
    float minimumCollisionSpeed = 4.0f;
    uint32_t trafficLayers = 1u << kTrafficLayer;
    // Once a hit has counted, the next one counts only after this many seconds.
    float hitRearmTime = 5.0f;

    float highSpeedThreshold = 100.0f;
    float oppositeDirectionMinimumSpeed = 40.0f;
    // A pass counts as a near miss when the cars' sides came this close (m) without touching,
    // at this speed or more.
    float nearMissDistance = 1.2f;
    float nearMissMinimumSpeed = 40.0f;
    // Near misses this many seconds apart or closer build a combo.
    float comboTime = 3.0f;

    float scorePerMeter = 0.1f;
    float highSpeedScoreBonus = 0.5f;  // extra share of the distance score above the high speed
    float oppositeDirectionScoreBonus = 1.0f;
    float nearMissScore = 50.0f;  // times the combo

    // Time attack: the clock the run starts with and what a near miss adds, seconds.
    float timeAttackStartTime = 60.0f;
    float timeAttackNearMissBonus = 2.0f;
    // Bomb: below the safe speed the bomb loses health (of 100), above it recovers, per second.
    float bombSafeSpeed = 80.0f;
    float bombDamagePerSecond = 15.0f;
    float bombRecoveryPerSecond = 5.0f;

    bool isTrafficLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((trafficLayers >> layer) & 1u) != 0;
    }
};

}  // namespace nm
