/*
 * Picks a run's traffic seed and density from the stored mode. A campaign level's seed comes from
 * its number alone, while other modes mix the clock with the mode number, so equal inputs give
 * equal traffic.
 */
#include "driving/TrafficSetup.h"

#include <algorithm>
#include <cmath>

#include "driving/LevelCatalog.h"
#include "platform/PrefStore.h"
#include "profile/PrefKeys.h"

namespace nm {
namespace {

constexpr uint64_t kCampaignSeeds = 1000;

// Spreads nearby inputs over the whole range (splitmix64's finaliser).
uint64_t mix(uint64_t x) {
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

}  // namespace

TrafficSetup TrafficSetup::forRun(const PrefStore& store, const LevelCatalog& levels,
                                  double clockSeconds) {
    TrafficSetup setup;
    const int mode = store.getInt(PrefKeys::MODE_SELECTED_PP, 1);
    if (mode == 1) {
        const int level = store.getInt(PrefKeys::CURRENT_LEVEL_PP, 1);
        // Level 7 gets seed 1007; a negative level counts as 0 and gets 1000.
        setup.seed = kCampaignSeeds + static_cast<uint64_t>(std::max(level, 0));
        // A level without an entry keeps the default density of 0.5.
        if (level >= 1 && level <= static_cast<int>(levels.trafficDensity.size())) {
            setup.density = levels.trafficDensity[static_cast<size_t>(level - 1)];
        }
        return setup;
    }
    // The clock counts in whole microseconds, so 1.5 seconds become 1500000; a negative clock
    // counts as 0.
    const auto micros = static_cast<uint64_t>(std::llround(std::max(clockSeconds, 0.0) * 1e6));
    setup.seed = mix(micros ^ static_cast<uint64_t>(mode));
    // A mode other than 2, 3 or 4 keeps the default density.
    if (mode == 2) setup.density = levels.endlessTrafficDensity;
    if (mode == 3) setup.density = levels.timeTrialTrafficDensity;
    if (mode == 4) setup.density = levels.freeRideTrafficDensity;
    return setup;
}

}  // namespace nm
