#pragma once

namespace nm {

class PlayerVehicleHandler;

// What the road paid for: the measured values of a run that its payouts are made of.
struct RunMeasures {
    float distance = 0.0f;  // km
    int nearMisses = 0;
    float highSpeedCurrent = 0.0f;          // s
    float opposideDirectionCurrent = 0.0f;  // s

    static RunMeasures of(const PlayerVehicleHandler* handler);
};

// The coins of a run's end, summed in single-precision floats and truncated toward zero as the
// game always has.
namespace RunPayout {

// A cleared campaign level: the opposite-direction streak counts in whole seconds, the level's
// base award is added and one coin more.
int clear(const RunMeasures& run, int missionCoinsAward);
// A failed level or an ended open mode.
int fail(const RunMeasures& run);
// Truncation toward zero; a value no int holds (infinite, not a number) gives the lowest int.
int truncate(float value);

}  // namespace RunPayout
}  // namespace nm
