#pragma once

#include <chrono>
#include <thread>

#include "platform/MainThreadQueue.h"

namespace nm::test {

// Runs the queue as the frame loop would until `done` holds or the time is up.
template <typename Predicate>
bool drainUntil(MainThreadQueue& queue, Predicate done,
                std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        queue.drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace nm::test
