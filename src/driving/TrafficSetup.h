#pragma once

#include <cstdint>

namespace nm {

class PrefStore;
struct LevelCatalog;

// Which traffic the selected run meets and how much of it. A campaign level always meets the
// same traffic, so its difficulty is the same on every try; the open modes meet new traffic
// each time.
struct TrafficSetup {
    uint64_t seed = 1;
    float density = 0.5f;

    // `clockSeconds` varies the open modes' traffic (the simulator's clock keeps it repeatable).
    static TrafficSetup forRun(const PrefStore& store, const LevelCatalog& levels,
                               double clockSeconds);
};

}  // namespace nm
