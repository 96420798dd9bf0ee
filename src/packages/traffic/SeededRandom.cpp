/*
 * Adds a fixed step to a 64-bit state and scrambles the sum, then scales the high bits into floats
 * and bounded integers.
 */
#include "packages/traffic/SeededRandom.h"

namespace nm {

uint64_t SeededRandom::next() {
    // splitmix64
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

float SeededRandom::unit() {
    // 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f);
}

float SeededRandom::range(float low, float high) {
    return low + (high - low) * unit();
}

int SeededRandom::below(int count) {
    if (count <= 0) return 0;
    // Scales the top 32 bits: with count 4, 0x80000000 gives 2.
    return static_cast<int>(((next() >> 32) * static_cast<uint64_t>(count)) >> 32);
}

}  // namespace nm
