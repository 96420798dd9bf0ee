#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace nm {

// A small listener list. Components subscribe when shown and unsubscribe when hidden, so a
// listener never outlives its owner. Listeners added while the event fires wait for the next
// emission; listeners removed while it fires are skipped.
template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id above 0 for `unsubscribe`.
    int subscribe(Listener listener) {
        const int id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }

    // Harmless on an id that is gone or 0.
    void unsubscribe(int id) {
        for (auto& entry : listeners_) {
            if (entry.id == id) entry.id = 0;
        }
        if (depth_ == 0) compact();
    }

    void emit(Args... args) {
        ++depth_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            if (listeners_[i].id == 0) continue;
            // A copy: the listener may subscribe others, which can move the vector.
            Listener listener = listeners_[i].fn;
            listener(args...);
        }
        if (--depth_ == 0) compact();
    }

  private:
    struct Entry {
        int id;
        Listener fn;
    };
    void compact() {
        std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> listeners_;
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace nm
