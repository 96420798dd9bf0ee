/*
 * Declares the scheduler, which keeps calls in a table by id and their due times in a separate
 * timer queue.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/TimerQueue.h"

namespace nm {

class Component;

// Calls scheduled by name in game time, owned by a component; time scale 0 holds them.
class InvokeScheduler {
  public:
    // `due` is a point in game time, not a delay. A rate of zero or less runs the call once.
    void schedule(Component* owner, std::string_view name, double due, double repeatRate,
                  std::function<void()> fn);
    void cancel(const Component* owner, std::string_view name);
    void cancelAll(const Component* owner);
    bool isPending(const Component* owner, std::string_view name) const;
    bool isPending(const Component* owner) const;
    size_t count() const { return calls_.size(); }

    void runDue(double gameTime);

  private:
    struct Call {
        Component* owner;
        std::string name;
        double repeatRate;  // 0: once
        double due;
        std::function<void()> fn;
    };
    // The calls still wanted; a timer whose id is absent here does nothing.
    std::unordered_map<uint64_t, Call> calls_;
    TimerQueue timers_;
    // Ids are not reused, so a cancelled call's leftover timer cannot set off a newer call.
    uint64_t nextId_ = 1;
};

}  // namespace nm
