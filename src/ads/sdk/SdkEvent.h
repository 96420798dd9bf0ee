#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace nm {

// An event of an ad SDK that the game subscribes to. Each interface says on which thread it is
// raised. Handlers may add and remove handlers while the event is being raised; a handler added
// then first runs at the next raise. Once `remove` returns, the handler is not running on another
// thread and never runs again, so an owner may remove its handlers and then go away; for the same
// reason a handler must never wait for a thread that may be removing handlers of its event.
template <class... Args>
class SdkEvent {
  public:
    using Handler = std::function<void(const Args&...)>;

    SdkEvent() = default;
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

    // Returns the id that `remove` takes.
    int add(Handler handler) {
        std::lock_guard lock(mutex_);
        const int id = nextId_++;
        handlers_.emplace_back(id, std::make_shared<Handler>(std::move(handler)));
        return id;
    }

    void remove(int id) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const Entry& entry) { return entry.first == id; });
    }

    size_t size() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

    // Called by SDK implementations. The lock is held while handlers run, which is what makes
    // `remove` from another thread wait for a running handler; it is recursive so that handlers
    // may add and remove on the raising thread.
    void fire(const Args&... args) const {
        std::lock_guard lock(mutex_);
        const auto snapshot = handlers_;
        for (const auto& [id, handler] : snapshot) {
            if (registered(id)) (*handler)(args...);
        }
    }

  private:
    using Entry = std::pair<int, std::shared_ptr<Handler>>;

    bool registered(int id) const {
        for (const auto& entry : handlers_) {
            if (entry.first == id) return true;
        }
        return false;
    }

    mutable std::recursive_mutex mutex_;
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace nm
