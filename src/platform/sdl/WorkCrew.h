#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace nm {

// A few threads that share out the caller's tasks: run() hands tasks 0 to count - 1 one at a
// time to whichever of them is free, the caller among them, and returns once all have run. The
// threads start with the first run. One that finds no task waits a little for the next run
// before it sleeps, and one woken wakes the next: a frame's runs come a fraction of a
// millisecond apart, and waking a sleeping thread costs the waker about as much as a task.
class WorkCrew {
  public:
    // `threads`: how many run tasks at once, the caller's own among them.
    explicit WorkCrew(int threads);
    ~WorkCrew();
    WorkCrew(const WorkCrew&) = delete;
    WorkCrew& operator=(const WorkCrew&) = delete;

    // As many as the machine has cores, up to kMaxThreads: past a few, drawing waits on memory.
    static int defaultThreads();
    int threads() const { return threads_; }

    // `task(index, worker)`: `worker` is 0 on the caller's thread and 1 to threads() - 1 on the
    // others, for scratch space of their own. Tasks must not touch what another one does.
    using Task = std::function<void(int index, int worker)>;
    void run(int count, const Task& task);

    static constexpr int kMaxThreads = 4;
    static constexpr int kSpinMicroseconds = 200;

  private:
    // Runs tasks until none is left.
    void take(int worker);
    void work(int worker);
    // Until a run starts: false when the threads are stopping.
    bool awaitRun(uint64_t& seen);

    int threads_;
    const Task* task_ = nullptr;
    // The tasks of the run (high half) and the next one to take (low half), in one word, so
    // that a thread taking one knows it belongs to the run under way.
    std::atomic<uint64_t> next_{0};
    std::atomic<int> done_{0};
    std::atomic<uint64_t> generation_{0};
    std::atomic<int> sleeping_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace nm
