#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace nm {

// The thread on which the simulated second network delivers its callbacks, one at a time in the
// order they were handed over.
class SdkWorker {
  public:
    using Task = std::function<void()>;

    SdkWorker();
    // Drops what has not started and joins the thread.
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    void post(Task task);
    // Returns once nothing is queued or running. A no-op on the worker itself.
    void waitIdle();
    // Forgets queued tasks and waits for a running one to finish.
    void cancelPending();
    std::thread::id id() const { return thread_.get_id(); }

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Task> tasks_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace nm
