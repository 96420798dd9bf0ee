#pragma once

#include <memory>

#include "platform/Routine.h"

namespace nm {

// The completion of one fetch-and-activate cycle of the remote configuration; callers may hold
// it and wait for it.
class FetchTask {
  public:
    bool isCompleted() const { return completed_; }
    void complete() { completed_ = true; }

  private:
    bool completed_ = false;
};

using FetchTaskHandle = std::shared_ptr<FetchTask>;

// `co_await untilCompleted(task)` in a routine; an empty handle counts as completed.
inline WaitUntil untilCompleted(FetchTaskHandle task) {
    return WaitUntil{[task] { return !task || task->isCompleted(); }};
}

}  // namespace nm
