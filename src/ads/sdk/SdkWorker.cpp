/*
 * One thread takes tasks from a queue in order and runs each with the mutex released, so a task
 * may post more. Stopping takes priority over queued work.
 */
#include "ads/sdk/SdkWorker.h"

#include "platform/services/CrashHandler.h"

namespace nm {

// The thread starts here and uses the mutex, conditions and flags at once, so thread_ must stay
// the last member declared.
SdkWorker::SdkWorker()
    : thread_([this] {
          CrashHandler::prepareThread();
          run();
      }) {}

SdkWorker::~SdkWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void SdkWorker::post(Task task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void SdkWorker::waitIdle() {
    if (std::this_thread::get_id() == thread_.get_id()) return;
    std::unique_lock lock(mutex_);
    // Both checks are needed: a running task has already left the queue, so an empty queue alone
    // does not mean idle.
    idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

void SdkWorker::cancelPending() {
    {
        std::lock_guard lock(mutex_);
        tasks_.clear();
    }
    waitIdle();
}

void SdkWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_) break;
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        lock.unlock();
        task();
        // The task's captures go before the worker reports idle: they may own ad objects.
        task = nullptr;
        lock.lock();
        running_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
    running_ = false;
    idle_.notify_all();
}

}  // namespace nm
