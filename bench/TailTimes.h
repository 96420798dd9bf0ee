#pragma once

// Times every call on its own so that a benchmark can report the median and the tail, which
// is what a frame feels: counters p50_us, p99_us and max_us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace nm::bench {

template <typename Call>
void measureEachCall(benchmark::State& state, Call call) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> micros;
    micros.reserve(1 << 20);
    for (auto _ : state) {
        const auto start = Clock::now();
        call();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<std::size_t>(q * (micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

}  // namespace nm::bench
