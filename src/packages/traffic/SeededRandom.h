#pragma once

#include <cstdint>

namespace nm {

// A small generator whose numbers depend only on the seed, the same on every compiler and
// standard library (the standard distributions are not).
class SeededRandom {
  public:
    explicit SeededRandom(uint64_t seed = 1) : state_(seed) {}

    uint64_t next();
    // In [0, 1).
    float unit();
    // In [low, high).
    float range(float low, float high);
    // In [0, count); 0 when count is not positive.
    int below(int count);

  private:
    uint64_t state_;
};

}  // namespace nm
