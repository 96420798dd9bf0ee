#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace nm {

// The only door from other threads (SDK callbacks, HTTP workers) into game state.
// Any thread may post; the frame loop drains it on the main thread at the start of a frame.
class MainThreadQueue {
  public:
    using Task = std::function<void()>;

    void post(Task task);
    // Runs every task posted before the call; tasks posted while draining run next frame.
    void drain();
    bool empty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

}  // namespace nm
