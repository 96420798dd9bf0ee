/*
 * Turns a run's measured values into coins: RunMeasures copies them from the car, and clear or
 * fail weighs and sums them and truncates the result.
 */
#include "driving/RunPayout.h"

#include <cmath>
#include <limits>

#include "packages/traffic/PlayerVehicleHandler.h"

namespace nm {

RunMeasures RunMeasures::of(const PlayerVehicleHandler* handler) {
    // Without a car the measures are all zero, so fail pays 0 and clear pays the award plus one.
    if (!handler) return {};
    return {handler->distance, handler->nearMisses, handler->highSpeedCurrent,
            handler->opposideDirectionCurrent};
}

namespace RunPayout {

int truncate(float value) {
    constexpr float kLimit = 2147483648.0f;  // 2^31
    // Written as a negated range test because not-a-number fails both comparisons and so lands
    // here; casting such a value to int would be undefined.
    if (!(value > -kLimit && value < kLimit)) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int clear(const RunMeasures& run, int missionCoinsAward) {
    // With 3.5 s opposite, an award of 200, 1.5 km, 4 s of speed and 5 near misses: 30 + 200 + 150
    // + 40 + 50 = 470, paid as 471.
    const int wholeOpposite = truncate(run.opposideDirectionCurrent);
    const float opposite = wholeOpposite == 0 ? 0.0f : static_cast<float>(wholeOpposite) * 10.0f;
    const float sum = opposite + static_cast<float>(missionCoinsAward) + run.distance * 100.0f +
                      run.highSpeedCurrent * 10.0f + static_cast<float>(run.nearMisses) * 10.0f;
    return truncate(sum) + 1;
}

int fail(const RunMeasures& run) {
    // Here the opposite-direction time keeps its fraction, so 3.5 s count 35, not 30.
    const float sum = run.highSpeedCurrent * 10.0f + run.distance * 100.0f +
                      static_cast<float>(run.nearMisses) * 10.0f +
                      run.opposideDirectionCurrent * 10.0f;
    return truncate(sum);
}

}  // namespace RunPayout
}  // namespace nm
