#pragma once

#include <cstdint>
#include <random>

namespace nm {

// The engine's random numbers for game rules (a wheel's draw). Seeded from the device in the
// app; the simulator and tests seed it so that their runs repeat.
class Random {
  public:
    Random() : engine_(std::random_device{}()) {}

    void seed(uint32_t seed) { engine_.seed(seed); }
    // An integer in [min, max], both ends included.
    int rangeInclusive(int min, int max) {
        return std::uniform_int_distribution<int>(min, max)(engine_);
    }

  private:
    std::mt19937 engine_;
};

}  // namespace nm
