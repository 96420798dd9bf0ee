/*
 * Hands tasks between threads through a list guarded by a mutex.
 */
#include "platform/MainThreadQueue.h"

namespace nm {

void MainThreadQueue::post(Task task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::drain() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    // Runs without the lock, since a task that posts would otherwise deadlock.
    for (auto& task : batch) task();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return tasks_.empty();
}

}  // namespace nm
