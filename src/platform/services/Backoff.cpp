/*
 * Works in milliseconds throughout. A wait asked for by the server is only bounded and gets no
 * jitter; without one, the failure count sets the wait.
 */
#include "platform/services/Backoff.h"

#include <algorithm>
#include <random>

namespace nm {

std::chrono::milliseconds Backoff::next(int failures,
                                        std::optional<std::chrono::seconds> asked) const {
    if (asked) {
        const std::chrono::milliseconds wait = caps(*asked) ? settings_.maxAsked : *asked;
        return std::max(wait, settings_.initial);
    }
    thread_local std::mt19937 random{std::random_device{}()};
    // With the default settings, failures = 3 gives 2 doublings, full = 4000 ms and a wait of 2000
    // to 4000 ms. The clamp bounds the shift and treats 0 like 1.
    const int doublings = std::clamp(failures - 1, 0, 20);
    const std::chrono::milliseconds full =
        std::min<std::chrono::milliseconds>(settings_.initial * (1LL << doublings), settings_.max);
    std::uniform_int_distribution<long long> jitter(0, full.count() / 2);
    return std::chrono::milliseconds(full.count() - full.count() / 2 + jitter(random));
}

std::string Backoff::capNote(std::chrono::seconds asked) const {
    const auto most = std::chrono::duration_cast<std::chrono::seconds>(settings_.maxAsked);
    return "asked to wait " + std::to_string(asked.count()) + " s; waiting " +
           std::to_string(most.count()) + " s";
}

}  // namespace nm
