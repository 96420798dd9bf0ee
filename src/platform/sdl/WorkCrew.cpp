#include "platform/sdl/WorkCrew.h"

#include <algorithm>
#include <chrono>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nm {
namespace {

// While waiting on another core: lets a sibling thread on the same core run.
void relax() {
#if defined(__SSE2__)
    _mm_pause();
#endif
}

}  // namespace

WorkCrew::WorkCrew(int threads) : threads_(std::clamp(threads, 1, kMaxThreads)) {}

WorkCrew::~WorkCrew() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

int WorkCrew::defaultThreads() {
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads);
}

void WorkCrew::run(int count, const Task& task) {
    if (count <= 0) return;
    if (threads_ == 1) {
        for (int i = 0; i < count; ++i) task(i, 0);
        return;
    }
    if (workers_.empty()) {
        for (int worker = 1; worker < threads_; ++worker) {
            workers_.emplace_back([this, worker] { work(worker); });
        }
    }
    task_ = &task;
    done_.store(0, std::memory_order_relaxed);
    // Publishes the run: a thread that takes a task from this word sees all of it.
    next_.store(static_cast<uint64_t>(count) << 32, std::memory_order_release);
    generation_.fetch_add(1);
    // One is woken here and wakes the next: the caller pays for one wake, not all.
    if (sleeping_.load() > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        wake_.notify_one();
    }
    take(0);
    for (int spins = 0; done_.load(std::memory_order_acquire) < count; ++spins) {
        if (spins < 1024) {
            relax();
        } else {
            std::this_thread::yield();
        }
    }
}

void WorkCrew::take(int worker) {
    for (;;) {
        const uint64_t taken = next_.fetch_add(1, std::memory_order_acq_rel);
        const auto index = static_cast<uint32_t>(taken);
        if (index >= static_cast<uint32_t>(taken >> 32)) return;
        (*task_)(static_cast<int>(index), worker);
        done_.fetch_add(1, std::memory_order_release);
    }
}

void WorkCrew::work(int worker) {
    uint64_t seen = 0;
    while (awaitRun(seen)) take(worker);
}

bool WorkCrew::awaitRun(uint64_t& seen) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::microseconds(kSpinMicroseconds);
    while (generation_.load() == seen) {
        relax();
        if (Clock::now() >= until) {
            std::unique_lock<std::mutex> lock(mutex_);
            sleeping_.fetch_add(1);
            wake_.wait(lock, [&] { return stopping_ || generation_.load() != seen; });
            sleeping_.fetch_sub(1);
            if (stopping_) return false;
            // Passes the wake on while others sleep through a run.
            if (sleeping_.load() > 0) wake_.notify_one();
            break;
        }
    }
    seen = generation_.load();
    return true;
}

}  // namespace nm
